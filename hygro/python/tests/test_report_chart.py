"""hygromap.chart() is hygro chart from Python: the same SVG for the same states, shown
inline in Jupyter, saved as SVG, PNG or PDF, readings from arrays, refusals in words."""
import json
import os
import re

import numpy as np
import pytest

import hygromap
from conftest import run_hygro


def root_attribute(svg, name):
    return re.search(f'<svg [^>]*{name}="([^"]*)"', svg).group(1)


def test_the_same_chart_as_hygro_chart(tmp_path):
    status, _, err = run_hygro("chart", "--si", "--patm", "80", "--point", "DB=30,RH=50,label=Room",
                               "--point", "DB=12,RH=95", "--arrow", "1,2,label=coil",
                               "--zone", "DB=20..26,RH=30..60,label=Comfort", "--svg", str(tmp_path / "c.svg"))
    assert status == 0, err
    chart = hygromap.chart({"DB": 30, "RH": 50, "label": "Room"}, "DB=12,RH=95", units="si", patm=80,
                           arrows=[(0, 1, "coil")], zones=[{"DB": (20, 26), "RH": (30, 60), "label": "Comfort"}])
    assert chart.svg == (tmp_path / "c.svg").read_text()
    assert chart._repr_svg_() is chart.svg
    assert root_attribute(chart.svg, "data-patm") == "80"


def test_a_sequence_is_drawn_as_hygro_chart_draws_it(tmp_path):
    unit = {"units": "SI", "patm": 101325, "flow": {"volume": 0.6}, "in": {"DB": 32, "RH": 45},
            "steps": [{"mix": {"with": {"DB": 24, "RH": 50}, "fraction": 0.7}}, {"coil": {"adp": 9, "bypass": 0.12}}]}
    (tmp_path / "unit.json").write_text(json.dumps(unit))
    status, _, err = run_hygro("chart", "--sequence", str(tmp_path / "unit.json"), "--svg", str(tmp_path / "c.svg"))
    assert status == 0, err
    assert hygromap.chart(sequence=tmp_path / "unit.json").svg == (tmp_path / "c.svg").read_text()
    assert hygromap.chart(sequence=unit).svg == (tmp_path / "c.svg").read_text()


def test_a_state_lies_at_the_engines_humidity_ratio():
    chart = hygromap.chart("DB=75,WB=65")  # English, 1 atm
    circle = re.search(r'<circle class="state" [^>]*data-hr="([^"]*)"', chart.svg)
    assert float(circle.group(1)) == hygromap.state(DB=75, WB=65).HR


def test_saves_and_renders_each_format(tmp_path):
    chart = hygromap.chart("DB=75,RH=50")
    for name, magic in (("c.svg", b"<svg"), ("c.png", b"\x89PNG"), ("c.pdf", b"%PDF")):
        chart.save(tmp_path / name, width=600)
        assert (tmp_path / name).read_bytes().startswith(magic)
    assert int.from_bytes(chart.png(width=300)[16:20], "big") == 300
    assert chart.pdf().startswith(b"%PDF-")
    with pytest.raises(ValueError, match=r"ends in \.svg, \.png or \.pdf, not 'c\.gif'"):
        chart.save("c.gif")


def test_readings_from_arrays_are_shaded_where_there_are_thousands():
    rng = np.random.default_rng(1)
    db, rh = rng.uniform(0, 35, 3000), rng.uniform(20, 60, 3000)  # all below HR 0.030
    rh[0] = 150  # no state: left out
    chart = hygromap.chart(units="si", data={"DB": db, "RH": rh})
    counts = [int(c) for c in re.findall(r'<rect class="cell" [^>]*data-count="(\d+)"', chart.svg)]
    assert sum(counts) == 2999


@pytest.mark.parametrize("call, message", [
    (lambda: hygromap.chart("DB=25,WB=30", units="si"),
     "chart(): the state S1: WB=30 °C is above DB=25 °C: a wet bulb cannot exceed the dry bulb"),
    (lambda: hygromap.chart("DB=45,RH=20", units="si", db_range=(0, 40)),
     r"chart(): the state S1 (DB 45 °C, HR 0.0120042) lies outside the chart's DB range 0 to 40 °C and HR range 0 to 0.03"),
    (lambda: hygromap.chart(zones=["WB=1..2"]), "chart(): the zone 'WB=1..2': bounds are of DB and RH, not WB"),
    (lambda: hygromap.chart("DB=75,RH=50", arrows=[(0, 1)]), "chart(): an arrow joins two of the states, by their index from 0"),
])
def test_refusals_say_what_is_wrong(call, message):
    with pytest.raises(hygromap.HygromapError) as raised:
        call()
    assert str(raised.value) == message


def test_the_readme_example_runs(tmp_path, monkeypatch):
    readme = open(os.path.join(os.path.dirname(__file__), "..", "..", "..", "README.md"), encoding="utf-8").read()
    code = re.search(r"```python\n(chart = hygromap\.chart.*?)```", readme, re.S).group(1)
    monkeypatch.chdir(tmp_path)
    names = {"hygromap": hygromap}
    exec(code, names)
    assert (tmp_path / "chart.pdf").read_bytes().startswith(b"%PDF-")
    assert len(re.findall(r'<circle class="reading"', names["year"].svg)) == 3
    assert names["png"].startswith(b"\x89PNG")
