"""The page in headless Chromium: it loads without a script error, solves a typed pair,
keeps states in its URL, reads the chart under the pointer and exports what hygro draws."""
import json
import os
import time
import urllib.parse

import pytest
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from conftest import PATIENCE, run_hygro


def wait(browser, condition):
    """The condition's value once true; elements the page replaced meanwhile are looked up again."""
    return WebDriverWait(browser, PATIENCE, ignored_exceptions=[StaleElementReferenceException]).until(
        lambda driver: condition(driver))


def open_page(browser, server, hash_text=""):
    browser.get("about:blank")
    browser.get_log("browser")  # what earlier pages logged
    browser.get(server.url + ("#" + hash_text if hash_text else ""))
    wait(browser, lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")


def chart_served(server):
    return server.get("/api/chart.svg")[0] != 404


def script_errors(browser, server):
    """What the browser logged as severe, but for the chart's absence while the server has none."""
    errors = [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]
    if not chart_served(server):
        errors = [e for e in errors if "/api/chart.svg" not in e["message"]]
    return errors


def shown_values(browser):
    """Each property the table shows, as the full value behind the rounded text."""
    return {cell.get_attribute("data-property"): cell.get_attribute("title")
            for cell in browser.find_elements(By.CSS_SELECTOR, "td[data-property]")}


def hygro_json(*arguments):
    """hygro's state in JSON, by the engine the page has chosen: the calculator's, the first
    the page offers, unless the arguments name one."""
    command = arguments[:2] if arguments[:1] == ("process",) else ()  # hygro process KIND comes first
    arguments = arguments[len(command):]
    if not any(a.startswith("--engine") for a in arguments):
        arguments = ("--engine", "calculator", *arguments)
    status, out, err = run_hygro(*command, "--format", "json", *arguments)
    assert status == 0, err
    return json.loads(out)


def js_shown(value):
    """A value as the page shows it: six significant digits, written as JavaScript writes numbers."""
    rounded = float(f"{value:.6g}")
    return str(int(rounded)) if rounded.is_integer() else repr(rounded)


def test_loads_without_script_errors(browser, server):
    open_page(browser, server)
    assert browser.find_elements(By.CSS_SELECTOR, "input[name=DB]")
    assert script_errors(browser, server) == []


@pytest.mark.parametrize("engine, units, pressure, pair, arguments", [
    ("calculator", "english", None, {"DB": "75", "WB": "65"}, ["DB=75", "WB=65"]),
    ("calculator", "si", ("altitude", "1500"), {"RH": "50", "DB": "25"}, ["--si", "--altitude", "1500", "RH=50", "DB=25"]),
    ("chart", "english", ("patm", "12.5"), {"TDB": "70", "TWB": "60"},
     ["--engine", "chart", "--patm", "12.5", "TDB=70", "TWB=60"]),
], ids=["calculator", "si-at-altitude", "chart-engine-at-pressure"])
def test_typed_pair_is_solved(browser, server, engine, units, pressure, pair, arguments):
    open_page(browser, server)
    Select(browser.find_element(By.ID, "engine")).select_by_value(engine)
    Select(browser.find_element(By.ID, "units")).select_by_value(units)
    if pressure:
        Select(browser.find_element(By.ID, "pressure-kind")).select_by_value(pressure[0])
        browser.find_element(By.ID, "pressure").send_keys(pressure[1])
    names = list(pair)
    browser.find_element(By.CSS_SELECTOR, f"input[name={names[0]}]").send_keys(pair[names[0]])
    browser.find_element(By.CSS_SELECTOR, f"input[name={names[1]}]").send_keys(pair[names[1]], Keys.ENTER)
    wait(browser, lambda d: all(shown_values(d).values()))
    expected = hygro_json(*arguments)
    assert {name: float(text) for name, text in shown_values(browser).items()} == \
        {name: value for name, value in expected.items() if name not in ("patm", "given", "units")}
    assert script_errors(browser, server) == []


def test_refused_pair_says_why(browser, server):
    open_page(browser, server)
    browser.find_element(By.CSS_SELECTOR, "input[name=WB]").send_keys("60")
    browser.find_element(By.CSS_SELECTOR, "input[name=RH]").send_keys("50", Keys.ENTER)
    status, _, err = run_hygro("--engine", "calculator", "WB=60", "RH=50")
    wait(browser, lambda d: d.find_element(By.ID, "message").text == err.strip())


def test_states_live_in_the_link(browser, server):
    link = "engine=calculator&units=si&patm=95&state=DB%3D25%2CRH%3D50%2Clabel%3DOffice&state=DB%3D30%2CWB%3D20"
    open_page(browser, server, link)
    wait(browser, lambda d: len(d.find_elements(By.CSS_SELECTOR, "#states li")) == 2)
    labels = [e.get_attribute("value") for e in browser.find_elements(By.CSS_SELECTOR, "#states li input")]
    assert labels == ["Office", "S2"]
    office = hygro_json("--si", "--patm", "95", "DB=25", "RH=50")
    assert f"WB {js_shown(office['WB'])}" in browser.find_element(By.CSS_SELECTOR, "#states li").text
    # A state deleted leaves the link.
    browser.find_elements(By.CSS_SELECTOR, "#states button.delete")[0].click()
    wait(browser, lambda d: "Office" not in urllib.parse.unquote(d.current_url))
    assert urllib.parse.parse_qs(browser.current_url.split("#", 1)[1])["state"] == ["DB=30,WB=20,label=S2"]


def test_states_export_as_csv(browser, server):
    open_page(browser, server, "state=DB%3D75%2CWB%3D65%2Clabel%3DRoom")
    wait(browser, lambda d: "RH" in d.find_element(By.CSS_SELECTOR, "#states li").text)
    browser.find_element(By.ID, "export-csv").click()
    path = os.path.join(browser.downloads, "states.csv")
    wait(browser, lambda d: os.path.exists(path) and os.path.getsize(path) > 0)
    header, row = open(path).read().splitlines()
    expected = hygro_json("DB=75", "WB=65")
    names = header.split(",")
    assert names[0] == "label" and names[-1] == "patm"
    values = dict(zip(names, row.split(",")))
    assert values.pop("label") == "Room"
    assert {name: float(text) for name, text in values.items()} == {name: expected[name] for name in names[1:]}
    os.remove(path)


# The chart: the server's SVG with the pointer as its cursor.

def needs_chart(server):
    if not chart_served(server):
        pytest.skip("this build's server has no /api/chart.svg")


def plot_point(browser, fraction_x, fraction_y):
    """The offset from the chart's centre of a point of the plot box, as fractions of it
    from its left and bottom edges, and the dry bulb and humidity ratio it stands for."""
    return browser.execute_script("""
        const svg = document.querySelector('#chart svg[data-plot]');
        const [x, y, w, h] = svg.dataset.plot.split(' ').map(Number);
        const [d0, d1] = svg.dataset.dbRange.split(' ').map(Number);
        const [h0, h1] = svg.dataset.hrRange.split(' ').map(Number);
        const ux = x + arguments[0] * w, uy = y + h - arguments[1] * h;
        const screen = new DOMPoint(ux, uy).matrixTransform(svg.getScreenCTM());
        const box = svg.getBoundingClientRect();
        return {dx: screen.x - (box.left + box.width / 2), dy: screen.y - (box.top + box.height / 2),
                db: d0 + arguments[0] * (d1 - d0), hr: h0 + arguments[1] * (h1 - h0)};
    """, fraction_x, fraction_y)


def test_hover_reads_the_state_under_the_pointer_and_a_click_adds_it(browser, server):
    needs_chart(server)
    open_page(browser, server)
    svg = wait(browser, lambda d: d.find_element(By.CSS_SELECTOR, "#chart svg[data-plot]"))
    point = plot_point(browser, 0.5, 0.2)
    ActionChains(browser).move_to_element_with_offset(svg, round(point["dx"]), round(point["dy"])).perform()
    readout = browser.find_element(By.CSS_SELECTOR, "[data-readout]")
    wait(browser, lambda d: readout.text and readout.get_attribute("data-given"))
    given = dict(pair.split("=") for pair in readout.get_attribute("data-given").split(","))
    assert abs(float(given["DB"]) - point["db"]) < 0.01 * (point["db"] or 1) + 0.5
    assert abs(float(given["HR"]) - point["hr"]) < 0.05 * point["hr"]
    expected = hygro_json(*(f"{n}={v}" for n, v in given.items()))
    assert f"RH {js_shown(expected['RH'])} %" in readout.text

    circles = len(browser.find_elements(By.CSS_SELECTOR, "#chart circle.state"))
    ActionChains(browser).click().perform()
    wait(browser, lambda d: len(d.find_elements(By.CSS_SELECTOR, "#chart circle.state")) == circles + 1)
    assert len(browser.find_elements(By.CSS_SELECTOR, "#states li")) == 1
    assert script_errors(browser, server) == []


def test_exported_svg_is_hygros_chart(browser, server, tmp_path):
    needs_chart(server)
    open_page(browser, server, "state=DB%3D75%2CWB%3D65%2Clabel%3DRoom&state=DB%3D90%2CRH%3D30")
    wait(browser, lambda d: len(d.find_elements(By.CSS_SELECTOR, "#chart circle.state")) == 2)
    browser.find_element(By.ID, "export-svg").click()
    path = os.path.join(browser.downloads, "chart.svg")
    wait(browser, lambda d: os.path.exists(path) and os.path.getsize(path) > 0)
    reference = tmp_path / "reference.svg"
    status, _, err = run_hygro("chart", "--svg", str(reference), "--point", "DB=75,WB=65,label=Room",
                               "--point", "DB=90,RH=30,label=S2")
    assert status == 0, err
    assert open(path).read() == reference.read_text()
    os.remove(path)


def test_process_between_two_states_gives_hygros_loads(browser, server):
    if run_hygro("process", "--help")[0] != 0:
        pytest.skip("this build's hygro has no process command")
    open_page(browser, server, "state=DB%3D80%2CWB%3D67%2Clabel%3DReturn&state=DB%3D55%2CRH%3D90%2Clabel%3DOff+coil")
    wait(browser, lambda d: len(d.find_elements(By.CSS_SELECTOR, "#process-form select[name=to] option")) == 2)
    browser.find_element(By.CSS_SELECTOR, "#process-form input[name=flow]").send_keys("2000", Keys.ENTER)
    wait(browser, lambda d: d.find_elements(By.CSS_SELECTOR, "td[data-load=total]"))
    expected = hygro_json("process", "cool", "--in", "DB=80,WB=67", "--flow", "2000", "--to", "DB=55,RH=90")
    shown = {cell.get_attribute("data-load"): float(cell.get_attribute("title"))
             for cell in browser.find_elements(By.CSS_SELECTOR, "td[data-load]")}
    assert shown == {name: expected[name] for name in shown}
    assert {"sensible", "latent", "total", "water"} <= shown.keys()
