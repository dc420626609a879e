"""Refusals as exceptions with the engine's own text, or as a status per element; wrong
arguments named in the error."""
import pickle

import numpy as np
import pytest

import hygromap
from conftest import run_hygro

REFUSED = {
    "not_possible": (dict(WB=60, RH=50), ["WB=60", "RH=50"]),
    "range_error": (dict(DB=80, RH=120), ["DB=80", "RH=120"]),
    "humidity_range": (dict(DB=80, HR=0.03), ["DB=80", "HR=0.03"]),
    "not_set_up": (dict(EN=30, LH=1000), ["EN=30", "LH=1000"]),
    "chart_rh_one": (dict(TDB=70, RH=1.0, engine="chart"), ["--engine", "chart", "TDB=70", "RH=1"]),
    "chart_two_lines": (dict(TWB=60, H=26, engine="chart"), ["--engine", "chart", "TWB=60", "H=26"]),
    "wrong_name": (dict(DB=75, XX=3), ["DB=75", "XX=3"]),
}


@pytest.mark.parametrize("name", REFUSED)
def test_refusals_raise_with_the_engines_text(name):
    kwargs, arguments = REFUSED[name]
    status, _, err = run_hygro(*arguments)
    assert status == 1
    expected = err.rstrip("\n").removeprefix("hygro: ")
    with pytest.raises(hygromap.HygromapError) as raised:
        hygromap.state(**kwargs)
    assert str(raised.value) == expected


def test_arrays_carry_a_status_and_message_per_element():
    s = hygromap.state(DB=np.array([75.0, 80.0, 70.0, 90.0]), RH=np.array([50.0, 120.0, 100.0, -5.0]))
    assert s.status.tolist() == [0, 1, 0, 1]
    assert s.message[0] == "" and s.message[2] == ""
    assert s.message[1] == "Range Error : should between     0.000 and   100.000 "
    assert s.message[3].startswith("Range Error")
    assert np.isnan(s.WB[1]) and not np.isnan(s.WB[0])
    chart = hygromap.state(engine="chart", TDB=70, RH=np.array([0.5, 1.0]))
    assert chart.status.tolist() == [0, 1]
    assert chart.message[1] == " RH IS NOT BETWEEN ZERO AND ONE."


def test_type_errors_name_the_argument():
    with pytest.raises(TypeError, match="^DB "):
        hygromap.state(DB="75", RH=50)
    with pytest.raises(TypeError, match="^RH "):
        hygromap.state(DB=75, RH=[["a"]])
    with pytest.raises(TypeError, match="^units "):
        hygromap.state(DB=75, RH=50, units=1)
    with pytest.raises(ValueError, match="^engine "):
        hygromap.state(DB=75, RH=50, engine="steam")
    with pytest.raises(TypeError, match="two properties"):
        hygromap.state(DB=75)
    with pytest.raises(TypeError, match="^scale "):
        hygromap.si_chart(DB=25, WB=20, scale=1.5)
    with pytest.raises(hygromap.HygromapError, match="English units only"):
        hygromap.state(TDB=70, TWB=60, engine="chart", units="si")


def test_results_pickle():
    s = hygromap.state(DB=75, WB=65)
    many = hygromap.state(DB=np.array([75.0, 80.0]), WB=65)
    assert dict(pickle.loads(pickle.dumps(s))) == dict(s)
    back = pickle.loads(pickle.dumps(many))
    assert np.array_equal(back.EN, many.EN) and back.status.tolist() == [0, 0]


def test_standard_atmosphere():
    assert hygromap.pressure_at_altitude(0) == pytest.approx(14.696, abs=5e-4)
    assert hygromap.pressure_at_altitude(1000) == pytest.approx(13.035, abs=5e-4)
    with pytest.raises(hygromap.HygromapError):
        hygromap.pressure_at_altitude(50000)
