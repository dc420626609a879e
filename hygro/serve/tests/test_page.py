"""The page in headless Chromium: it loads without a script error, solves a typed pair,
keeps states and a process in its link, reads the chart under the pointer, plots dropped
readings, zooms, and exports what hygro draws.

Every step waits for the state it means; a step the page interrupted (an element it drew
again, keys Chromium did not take while busy) is done again, which each step here allows."""
import json
import os
import urllib.parse

import pytest
from selenium.common.exceptions import (ElementClickInterceptedException, ElementNotInteractableException,
                                        ImeActivationFailedException, StaleElementReferenceException)
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from conftest import PATIENCE, run_hygro

INTERRUPTIONS = (StaleElementReferenceException, ElementNotInteractableException, ElementClickInterceptedException,
                 ImeActivationFailedException)


def wait(browser, condition):
    """The condition's value once true; a step the page interrupted is tried again."""
    return WebDriverWait(browser, PATIENCE, ignored_exceptions=INTERRUPTIONS).until(lambda driver: condition(driver))


def type_into(browser, selector, text, *then):
    """Types text into the field (emptied first), then the keys then (Keys.ENTER)."""
    def typed(driver):
        field = driver.find_element(By.CSS_SELECTOR, selector)
        field.clear()
        field.send_keys(text)
        if field.get_attribute("value") != text:
            return False
        if then:
            field.send_keys(*then)
        return True
    wait(browser, typed)


def click(browser, selector, index=0):
    def clicked(driver):
        found = driver.find_elements(By.CSS_SELECTOR, selector)
        if len(found) <= index:
            return False
        found[index].click()
        return True
    wait(browser, clicked)


def choose(browser, selector, value):
    wait(browser, lambda d: Select(d.find_element(By.CSS_SELECTOR, selector)).select_by_value(value) or True)


def count(browser, selector):
    return len(browser.find_elements(By.CSS_SELECTOR, selector))


def open_page(browser, server, hash_text=""):
    browser.get("about:blank")
    browser.get_log("browser")  # what earlier pages logged
    browser.get(server.url + ("#" + hash_text if hash_text else ""))
    wait(browser, lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")


def script_errors(browser):
    return [entry for entry in browser.get_log("browser") if entry["level"] == "SEVERE"]


def shown_values(browser):
    """Each property the table shows, as the full value behind the rounded text."""
    return {cell.get_attribute("data-property"): cell.get_attribute("title")
            for cell in browser.find_elements(By.CSS_SELECTOR, "td[data-property]")}


def hygro_json(*arguments):
    """hygro's answer in JSON; the page opens on hygro's own default engine."""
    command = arguments[:2] if arguments[:1] == ("process",) else ()  # hygro process KIND comes first
    status, out, err = run_hygro(*command, "--format", "json", *arguments[len(command):])
    assert status == 0, err
    return json.loads(out)


def hygro_chart(*arguments):
    status, out, err = run_hygro("chart", "--svg", "-", *arguments)
    assert status == 0, err
    return out


def js_shown(value):
    """A value as the page shows it: six significant digits, written as JavaScript writes numbers."""
    rounded = float(f"{value:.6g}")
    return str(int(rounded)) if rounded.is_integer() else repr(rounded)


def downloaded(browser, button, name):
    """The bytes of the file the button downloads."""
    for leftover in os.listdir(browser.downloads):
        os.remove(os.path.join(browser.downloads, leftover))
    click(browser, f"#{button}")
    path = os.path.join(browser.downloads, name)  # Chromium renames its partial file once complete
    wait(browser, lambda d: os.path.exists(path) and os.path.getsize(path) > 0)
    with open(path, "rb") as file:
        return file.read()


def link(*states, **settings):
    """The page's link for the settings and the states (each NAME=VALUE,NAME=VALUE[,label=TEXT])."""
    return urllib.parse.urlencode([*settings.items(), *(("state", state) for state in states)])


def test_loads_without_script_errors(browser, server):
    open_page(browser, server)
    assert browser.find_elements(By.CSS_SELECTOR, "input[name=DB]")
    assert browser.find_element(By.ID, "engine").get_attribute("value") == "ashrae"  # hygro's default
    wait(browser, lambda d: count(d, "#chart svg[data-plot]") == 1)
    assert script_errors(browser) == []


@pytest.mark.parametrize("engine, units, pressure, pair, arguments", [
    (None, None, None, {"DB": "75", "WB": "65"}, ["DB=75", "WB=65"]),
    ("ashrae", "si", ("patm", "80"), {"DB": "25", "RH": "50"}, ["--si", "--patm", "80", "DB=25", "RH=50"]),
    ("calculator", "si", ("altitude", "1500"), {"RH": "50", "DB": "25"},
     ["--engine", "calculator", "--si", "--altitude", "1500", "RH=50", "DB=25"]),
    ("chart", "english", ("patm", "12.5"), {"TDB": "70", "TWB": "60"},
     ["--engine", "chart", "--patm", "12.5", "TDB=70", "TWB=60"]),
], ids=["hygros-defaults", "si-at-pressure", "calculator-si-at-altitude", "chart-engine-at-pressure"])
def test_typed_pair_is_solved(browser, server, engine, units, pressure, pair, arguments):
    open_page(browser, server)
    if engine:
        choose(browser, "#engine", engine)
    if units:
        choose(browser, "#units", units)
    if pressure:
        choose(browser, "#pressure-kind", pressure[0])
        type_into(browser, "#pressure", pressure[1])
    first, second = pair
    type_into(browser, f"input[name={first}]", pair[first])
    type_into(browser, f"input[name={second}]", pair[second], Keys.ENTER)
    wait(browser, lambda d: all(shown_values(d).values()))
    expected = hygro_json(*arguments)
    assert {name: float(text) for name, text in shown_values(browser).items()} == \
        {name: value for name, value in expected.items() if name not in ("patm", "given", "units")}
    assert script_errors(browser) == []


def test_refused_pair_says_why(browser, server):
    open_page(browser, server)
    type_into(browser, "input[name=DB]", "75")
    type_into(browser, "input[name=RH]", "150", Keys.ENTER)
    status, _, err = run_hygro("DB=75", "RH=150")
    assert status == 1
    wait(browser, lambda d: d.find_element(By.ID, "message").text == err.strip().removeprefix("hygro: "))


def test_states_live_in_the_link(browser, server):
    open_page(browser, server, link("DB=25,RH=50,label=Office", "DB=30,WB=20", units="si", patm="95"))
    wait(browser, lambda d: count(d, "#states li") == 2)
    labels = [e.get_attribute("value") for e in browser.find_elements(By.CSS_SELECTOR, "#states li input")]
    assert labels == ["Office", "S2"]
    office = hygro_json("--si", "--patm", "95", "DB=25", "RH=50")
    assert f"WB {js_shown(office['WB'])}" in browser.find_element(By.CSS_SELECTOR, "#states li").text
    wait(browser, lambda d: count(d, "#chart circle.state") == 2)
    # A state deleted leaves the link and the chart.
    click(browser, "#states button.delete")
    wait(browser, lambda d: "Office" not in urllib.parse.unquote(d.current_url))
    assert urllib.parse.parse_qs(browser.current_url.split("#", 1)[1])["state"] == ["DB=30,WB=20,label=S2"]
    wait(browser, lambda d: count(d, "#chart circle.state") == 1)


def test_states_export_as_csv(browser, server):
    open_page(browser, server, link("DB=75,WB=65,label=Room"))
    wait(browser, lambda d: "RH" in d.find_element(By.CSS_SELECTOR, "#states li").text)
    header, row = downloaded(browser, "export-csv", "states.csv").decode().splitlines()
    expected = hygro_json("DB=75", "WB=65")
    names = header.split(",")
    assert names[0] == "label" and names[-1] == "patm"
    values = dict(zip(names, row.split(",")))
    assert values.pop("label") == "Room"
    assert {name: float(text) for name, text in values.items()} == {name: expected[name] for name in names[1:]}


# The chart: hygro's SVG with the pointer as its cursor.

def hover(browser, fraction_x, fraction_y):
    """Moves the pointer onto a point of the plot box, given as fractions of it from its
    left and bottom edges; the dry bulb and humidity ratio the point stands for."""
    def moved(driver):
        svg = driver.find_element(By.CSS_SELECTOR, "#chart svg[data-plot]")
        point = driver.execute_script("""
            const svg = arguments[0];
            const [x, y, w, h] = svg.dataset.plot.split(' ').map(Number);
            const [d0, d1] = svg.dataset.dbRange.split(' ').map(Number);
            const [h0, h1] = svg.dataset.hrRange.split(' ').map(Number);
            const screen = new DOMPoint(x + arguments[1] * w, y + h - arguments[2] * h).matrixTransform(svg.getScreenCTM());
            const box = svg.getBoundingClientRect();
            return {dx: screen.x - (box.left + box.width / 2), dy: screen.y - (box.top + box.height / 2),
                    db: d0 + arguments[1] * (d1 - d0), hr: h0 + arguments[2] * (h1 - h0)};
        """, svg, fraction_x, fraction_y)
        ActionChains(driver).move_to_element_with_offset(svg, round(point["dx"]), round(point["dy"])).perform()
        return point
    return wait(browser, moved)


def readout(browser):
    """The pair the readout reads (as typed: {"DB": "75.00", ...}) and its text."""
    element = browser.find_element(By.CSS_SELECTOR, "[data-readout]")
    given = element.get_attribute("data-given")
    return dict(pair.split("=") for pair in given.split(",")) if given else {}, element.text


def test_hover_reads_the_state_under_the_pointer_and_a_click_adds_it(browser, server):
    open_page(browser, server)
    wait(browser, lambda d: count(d, "#chart svg[data-plot]") == 1)
    point = hover(browser, 0.5, 0.2)

    def read_at_point(driver):
        # Within a pixel or two of the point: the plot is some 800 pixels wide, 500 high.
        given, text = readout(driver)
        return given and abs(float(given["DB"]) - point["db"]) < 0.2 and \
            abs(float(given["HR"]) - point["hr"]) < 0.0002 and (given, text)
    given, text = wait(browser, read_at_point)
    expected = hygro_json(*(f"{name}={value}" for name, value in given.items()))
    assert f"RH {js_shown(expected['RH'])} %" in text

    ActionChains(browser).click().perform()
    wait(browser, lambda d: count(d, "#chart circle.state") == 1)
    assert count(browser, "#states li") == 1
    assert script_errors(browser) == []


def test_keyboard_moves_the_cursor_and_enter_adds_its_state(browser, server):
    open_page(browser, server)
    wait(browser, lambda d: count(d, "#chart svg[data-plot]") == 1)
    browser.find_element(By.ID, "chart").send_keys(Keys.ARROW_RIGHT)
    given, text = wait(browser, lambda d: readout(d)[0] and readout(d))
    expected = hygro_json(*(f"{name}={value}" for name, value in given.items()))
    assert f"RH {js_shown(expected['RH'])} %" in text
    browser.find_element(By.ID, "chart").send_keys(Keys.ENTER)
    wait(browser, lambda d: count(d, "#chart circle.state") == 1)
    assert urllib.parse.parse_qs(browser.current_url.split("#", 1)[1])["state"] == \
        [",".join(f"{name}={value}" for name, value in given.items()) + ",label=S1"]


ROOM, OFF_COIL = "DB=80,WB=67,label=Return", "DB=55,RH=90,label=Off coil"


def test_process_between_two_states_gives_hygros_loads_and_is_drawn(browser, server):
    open_page(browser, server, link(ROOM, OFF_COIL))
    wait(browser, lambda d: count(d, "#process-form select[name=to] option") == 2)
    type_into(browser, "#process-form input[name=flow]", "2000", Keys.ENTER)
    wait(browser, lambda d: d.find_elements(By.CSS_SELECTOR, "td[data-load=total]"))
    expected = hygro_json("process", "cool", "--in", "DB=80,WB=67", "--flow", "2000", "--to", "DB=55,RH=90")
    shown = {cell.get_attribute("data-load"): float(cell.get_attribute("title"))
             for cell in browser.find_elements(By.CSS_SELECTOR, "td[data-load]")}
    assert shown == {name: expected[name] for name in shown}
    assert {"sensible", "latent", "total", "water"} <= shown.keys()
    wait(browser, lambda d: count(d, "#chart g.process") == 1)
    assert urllib.parse.parse_qs(browser.current_url.split("#", 1)[1])["process"] == ["cool,1,2,2000"]
    assert script_errors(browser) == []


def cool_label():
    total = hygro_json("process", "cool", "--in", "DB=80,WB=67", "--flow", "2000", "--to", "DB=55,RH=90")["total"]
    return f"label=cool {js_shown(total)} Btu/h"


@pytest.mark.parametrize("process, arguments", [
    (None, []),
    ("cool,1,2,2000", lambda: ["--arrow", f"1,2,{cool_label()}"]),
], ids=["states", "states-and-a-process"])
def test_exported_svg_is_hygros_chart(browser, server, process, arguments):
    page = link(ROOM, OFF_COIL) + (f"&process={process}" if process else "")
    open_page(browser, server, page)
    wait(browser, lambda d: count(d, "#chart circle.state") == 2 and count(d, "#chart g.process") == (1 if process else 0))
    expected = hygro_chart("--point", ROOM, "--point", OFF_COIL, *(arguments() if process else []))
    assert downloaded(browser, "export-svg", "chart.svg").decode() == expected
    # The PNG is the same chart as a picture.
    assert downloaded(browser, "export-png", "chart.png")[:8] == b"\x89PNG\r\n\x1a\n"



def test_zoom_draws_the_range_asked(browser, server):
    open_page(browser, server, link(ROOM))
    wait(browser, lambda d: count(d, "#chart circle.state") == 1)
    type_into(browser, "#zoom-form input[name=db-min]", "60")
    type_into(browser, "#zoom-form input[name=db-max]", "90")
    type_into(browser, "#zoom-form input[name=hr-max]", "0.02", Keys.ENTER)
    wait(browser, lambda d: d.find_element(By.CSS_SELECTOR, "#chart svg[data-plot]").get_attribute("data-db-range") == "60 90")
    svg = browser.find_element(By.CSS_SELECTOR, "#chart svg[data-plot]")
    assert svg.get_attribute("data-hr-range").split()[1] == "0.02"
    assert count(browser, "#chart circle.state") == 1
    click(browser, "#zoom-reset")
    wait(browser, lambda d: d.find_element(By.CSS_SELECTOR, "#chart svg[data-plot]").get_attribute("data-db-range") != "60 90")


def test_dropped_csv_is_plotted_as_readings(browser, server):
    open_page(browser, server)
    wait(browser, lambda d: count(d, "#chart svg[data-plot]") == 1)
    readings = "station,DB,RH\nnorth,75,50\nsouth,80,120\neast,68,45\n"  # south is no state
    browser.execute_script("""
        const data = new DataTransfer();
        data.items.add(new File([arguments[0]], 'readings.csv', {type: 'text/csv'}));
        document.getElementById('chart').dispatchEvent(new DragEvent('drop', {dataTransfer: data, bubbles: true}));
    """, readings)
    wait(browser, lambda d: count(d, "#chart circle.reading") == 2)
    assert browser.find_element(By.ID, "message").text == "2 of 3 readings plotted."
    exported = downloaded(browser, "export-svg", "chart.svg").decode()
    assert exported.count("<circle class=\"reading\"") == 2
