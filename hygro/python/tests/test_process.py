"""hygromap.process: the air processes of the library, one at a time or over NumPy arrays,
their refusals, and a sequence file as hygro runs it."""
import json
import os
import re

import numpy as np
import pytest

import hygromap
from hygromap import process

from conftest import run_hygro

SUMMER = {"DB": 30, "RH": 50, "flow": 2.0}


def test_a_coil_gives_its_leaving_state_loads_and_units():
    r = process.coil(SUMMER, adp=10, bypass=0.1, units="si")
    assert r["process"] == "coil" and len(r["in"]) == 1
    assert r["out"]["DB"] == pytest.approx(12.0, abs=1e-5)  # 10 + 0.1 (30 - 10)
    assert r["water"] < 0 and r["total"] < r["heat"] < 0  # the condensate takes some enthalpy away itself
    assert r["sensible"] + r["latent"] == pytest.approx(r["total"])
    assert r["units"]["heat"] == "kW" and r["units"]["water"] == "kg/h"


def test_the_same_process_as_hygro_process_gives_it():
    status, out, _ = run_hygro("process", "coil", "--si", "--in", "DB=30,RH=50", "--flow", "2", "--adp", "10",
                               "--bypass", "0.1", "--format", "json")
    assert status == 0
    printed = json.loads(out)
    r = process.coil(SUMMER, adp=10, bypass=0.1, units="si")
    for key in ("dry_air_flow", "sensible", "latent", "total", "water", "heat", "shr"):
        assert r[key] == printed[key], key
    assert r["out"]["HR"] == pytest.approx(printed["out"]["HR"], rel=1e-7)  # a legacy engine's 32 bits


def test_an_impossible_process_raises_with_what_cannot_hold():
    with pytest.raises(hygromap.HygromapError, match="humidifying cannot lower the relative humidity"):
        process.humidify(SUMMER, steam=True, to={"RH": 40}, units="si")
    with pytest.raises(hygromap.HygromapError, match="a bypass factor of 1.5 is outside 0 to 1"):
        process.coil(SUMMER, adp=10, bypass=1.5, units="si")


def test_arrays_broadcast_with_a_status_per_element():
    flows = np.array([1.0, 2.0, -1.0])
    r = process.heat({"DB": 20, "RH": 50, "flow": flows}, to={"DB": np.array([30.0, 25.0, 30.0])}, units="si")
    assert r["done"].tolist() == [True, True, False]
    assert "below zero" in r["message"][2]
    assert np.isnan(r["heat"][2])
    one = process.heat({"DB": 20, "RH": 50, "flow": 2.0}, to={"DB": 25.0}, units="si")
    assert r["heat"][1] == one["heat"] and r["out"]["DB"][1] == one["out"]["DB"]


def test_mixing_recovery_and_a_sequence():
    mixed = process.mix({"DB": 95, "RH": 40, "flow": 3000}, {"DB": 75, "RH": 50, "flow": 7000})
    assert 75 < mixed["out"]["DB"] < 95 and mixed["heat"] == 0 and mixed["shr"] is None
    wheel = process.recover({"DB": 5, "RH": 80, "mass_flow": 2}, {"DB": 22, "RH": 40, "mass_flow": 2}, effectiveness=0.5,
                            units="si")
    assert wheel["out"]["DB"] == pytest.approx(13.5, abs=1e-4)  # 5 + 0.5 (22 - 5)
    assert wheel["exhaust"]["DB"] < 22
    steps = process.sequence('{"units": "SI", "flow": {"volume": 2}, "in": {"DB": 30, "RH": 50}, "steps": ['
                             '{"coil": {"adp": 10, "bypass": 0.1}}, {"reheat": {"to": {"DB": 18}}}]}')
    assert [s["process"] for s in steps] == ["coil", "reheat"]
    assert steps[1]["in"][0]["HR"] == steps[0]["out"]["HR"]


def test_the_readme_example_runs(tmp_path, monkeypatch):
    readme = os.path.join(os.path.dirname(__file__), "..", "..", "..", "README.md")
    text = open(readme, encoding="utf-8").read()
    after = text[text.index("### Air processes in Python"):]
    code = re.search(r"```python\n(.*?)```", after, re.S).group(1)
    unit = re.search(r"```json\n(.*?)```", text[text.index("### Air processes: `hygro process`"):], re.S).group(1)
    (tmp_path / "unit.json").write_text(unit, encoding="utf-8")
    monkeypatch.chdir(tmp_path)
    names = {"np": np}
    exec(code, names)
    assert [step["process"] for step in names["steps"]] == ["mix", "coil", "reheat"]
    assert names["r"]["units"]["heat"] == "kW"
