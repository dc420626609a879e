"""Refusals as exceptions with the engine's own text, or as a status per element; wrong
arguments named in the error."""
import pickle
import re
import warnings

import numpy as np
import pytest

import hygromap
from conftest import hygro_values, run_hygro

C = ["--engine", "calculator"]
REFUSED = {
    "not_possible": (dict(WB=60, RH=50, engine="calculator"), [*C, "WB=60", "RH=50"]),
    "range_error": (dict(DB=80, RH=120, engine="calculator"), [*C, "DB=80", "RH=120"]),
    "humidity_range": (dict(DB=80, HR=0.03, engine="calculator"), [*C, "DB=80", "HR=0.03"]),
    "not_set_up": (dict(EN=30, LH=1000, engine="calculator"), [*C, "EN=30", "LH=1000"]),
    "chart_rh_one": (dict(TDB=70, RH=1.0, engine="chart"), ["--engine", "chart", "TDB=70", "RH=1"]),
    "chart_two_lines": (dict(TWB=60, H=26, engine="chart"), ["--engine", "chart", "TWB=60", "H=26"]),
    "ashrae_wet_bulb_above_dry_bulb": (dict(DB=25, WB=30, units="si"), ["--si", "DB=25", "WB=30"]),
    "ashrae_same_information": (dict(DP=50, HR=0.01), ["DP=50", "HR=0.01"]),
    "ashrae_beyond_saturation": (dict(DB=80, HR=0.03), ["DB=80", "HR=0.03"]),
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


SIX_STATES = [{"TDB": 75, "TWB": 65}] * 6

# A wrong argument: the error names the function called and its own argument, whichever
# function passed it on. (the call, the exception, the whole message as a pattern)
ARGUMENT_ERRORS = {
    "value_type": (lambda: hygromap.state(DB="75", RH=50), TypeError,
                   r"state\(\): DB must be a number or an array of numbers, not str"),
    "ragged_array": (lambda: hygromap.state(DB=75, RH=[["a"]]), TypeError,
                     r"state\(\): RH must be a number or an array of numbers, not an array of <U1"),
    "units_type": (lambda: hygromap.state(DB=75, RH=50, units=1), TypeError,
                   r"state\(\): units must be a str, one of en, si; not int"),
    "engine_value": (lambda: hygromap.state(DB=75, RH=50, engine="steam"), ValueError,
                     r"state\(\): engine must be one of ashrae, calculator, chart, not 'steam'"),
    "one_property": (lambda: hygromap.state(DB=75), TypeError,
                     r"state\(\) takes two properties as NAME=VALUE, got 1: DB"),
    "wrong_name": (lambda: hygromap.state(DB=75, XX=3), hygromap.HygromapError,
                   r"state\(\): no property XX in the ashrae engine \(it has DB WB RH DP HR SV EN PS PV SH AH RHO MU VPD\)"),
    "chart_in_si": (lambda: hygromap.state(TDB=70, TWB=60, engine="chart", units="si"), hygromap.HygromapError,
                    r"state\(\): the chart engine works in English units only"),
    "threads_text": (lambda: hygromap.state(DB=75, RH=50, threads="x"), TypeError,
                     r"state\(\): threads must be an int, the cores to use \(0 for all\); not str"),
    "threads_float": (lambda: hygromap.state(DB=75, RH=50, threads=1.5), TypeError,
                      r"state\(\): threads must be an int, .*; not float"),
    "threads_bool": (lambda: hygromap.state(DB=75, RH=50, threads=True), TypeError,
                     r"state\(\): threads must be an int, .*; not bool"),
    "threads_negative": (lambda: hygromap.state(DB=np.array([75.0]), RH=50, threads=-1), ValueError,
                         r"state\(\): threads must be from 0 to 4096, the cores to use \(0 for all\); not -1"),
    "threads_too_many": (lambda: hygromap.state(DB=75, RH=50, threads=5000), ValueError,
                         r"state\(\): threads must be from 0 to 4096, .*; not 5000"),
    "patm_zero": (lambda: hygromap.state(DB=75, WB=65, patm=0, engine="calculator"), hygromap.HygromapError,
                  r"state\(\): patm=0: the atmospheric pressure must be from 3.5 to 30 psia, as some atmosphere has"),
    "patm_zero_ashrae": (lambda: hygromap.state(DB=75, WB=65, patm=0), hygromap.HygromapError,
                         r"state\(\): patm=0: the atmospheric pressure must be from 0.725189 to 290.075 psia, the "
                         r"range of the ashrae engine"),
    "patm_si": (lambda: hygromap.state(DB=25, WB=20, units="si", patm=300, engine="calculator"), hygromap.HygromapError,
                r"state\(\): patm=300: the atmospheric pressure must be from 24.138 to 206.897 kPa, as some "
                r"atmosphere has"),
    "patm_for_arrays": (lambda: hygromap.state(DB=np.array([75.0, 80.0]), WB=65, patm=-5, engine="calculator"),
                        hygromap.HygromapError,
                        r"state\(\): patm=-5: .* from 3.5 to 30 psia.*"),
    "si_chart_units": (lambda: hygromap.si_chart(DB=77, WB=65, units="en"), TypeError,
                       r"si_chart\(\) got an unexpected keyword argument 'units': the SI chart marks one state "
                       r"of the calculator's engine, given in SI units"),
    "si_chart_image_engine": (lambda: hygromap.si_chart_image(DB=25, WB=20, engine="chart"), TypeError,
                              r"si_chart_image\(\) got an unexpected keyword argument 'engine': .*"),
    "si_chart_one_property": (lambda: hygromap.si_chart(DB=25), TypeError,
                              r"si_chart\(\) takes two properties as NAME=VALUE, got 1: DB"),
    "si_chart_array": (lambda: hygromap.si_chart(DB=np.array([25.0]), WB=20), TypeError,
                       r"si_chart\(\): DB must be a number, not ndarray"),
    "si_chart_scale_type": (lambda: hygromap.si_chart(DB=25, WB=20, scale=1.5), TypeError,
                            r"si_chart\(\): scale must be an int, dots per dot of the screen; not float"),
    "si_chart_scale_range": (lambda: hygromap.si_chart_image(DB=25, WB=20, scale=17), ValueError,
                             r"si_chart_image\(\): scale must be from 1 to 16, dots per dot of the screen; not 17"),
    "si_chart_patm": (lambda: hygromap.si_chart(DB=25, WB=20, patm=500), hygromap.HygromapError,
                      r"si_chart\(\): patm=500: .* from 24.138 to 206.897 kPa.*"),
    "english_chart_not_mapping": (lambda: hygromap.english_chart([("TDB", 75)]), TypeError,
                                  r"english_chart\(\): states\[0\] must be a mapping of two properties, such as "
                                  r"\{'TDB': 75, 'TWB': 65\}; not tuple"),
    "english_chart_one_property": (lambda: hygromap.english_chart([{"TDB": 75, "TWB": 65}, {"TDB": 75}]), TypeError,
                                   r"english_chart\(\) takes two properties in states\[1\], got 1: TDB"),
    "english_chart_keyword_in_a_state": (lambda: hygromap.english_chart([{"TDB": 75, "TWB": 65, "units": "si"}]),
                                         TypeError, r"english_chart\(\): states\[0\]\['units'\] must be a number, "
                                         r"not str"),
    "english_chart_three_properties": (lambda: hygromap.english_chart([{"TDB": 75, "TWB": 65, "W": 0.01}]), TypeError,
                                       r"english_chart\(\) takes two properties in states\[0\], got 3: TDB, TWB, W"),
    "english_chart_value": (lambda: hygromap.english_chart_image([{"TDB": "75", "TWB": 65}]), TypeError,
                            r"english_chart_image\(\): states\[0\]\['TDB'\] must be a number, not str"),
    "english_chart_six_states": (lambda: hygromap.english_chart_image(SIX_STATES), hygromap.HygromapError,
                                 r"english_chart_image\(\): the English chart marks up to five states, each on "
                                 r"the chart"),
    "altitude_units": (lambda: hygromap.pressure_at_altitude(0, units="metric"), ValueError,
                       r"pressure_at_altitude\(\): units must be one of en, si, not 'metric'"),
    "altitude_huge_int": (lambda: hygromap.pressure_at_altitude(10**400), OverflowError,
                          r"pressure_at_altitude\(\): metres is an int too large for a float \(401 digits\)"),
    "huge_int": (lambda: hygromap.state(DB=75, RH=10**400), OverflowError,
                 r"state\(\): RH is an int too large for a float \(401 digits\)"),
    "huge_int_patm": (lambda: hygromap.state(DB=75, RH=50, patm=-10**400), OverflowError,
                      r"state\(\): patm is an int too large for a float \(401 digits\)"),
    "complex": (lambda: hygromap.state(DB=75 + 0j, RH=50), TypeError,
                r"state\(\): DB must be a number or an array of numbers, not an array of complex128"),
    "numpy_complex": (lambda: hygromap.state(DB=75, RH=np.complex64(50)), TypeError,
                      r"state\(\): RH must be a number or an array of numbers, not an array of complex64"),
    "complex_array": (lambda: hygromap.state(DB=np.array([75 + 1j]), RH=50), TypeError,
                      r"state\(\): DB must be a number or an array of numbers, not an array of complex128"),
    "time_span": (lambda: hygromap.state(DB=np.timedelta64(75, "s"), RH=50), TypeError,
                  r"state\(\): DB must be a number or an array of numbers, not an array of timedelta64\[s\]"),
    "time_spans": (lambda: hygromap.state(DB=75, RH=np.array([50, 60], dtype="m8[s]")), TypeError,
                   r"state\(\): RH must be a number or an array of numbers, not an array of timedelta64\[s\]"),
    "chart_time_span": (lambda: hygromap.si_chart(DB=np.timedelta64(25, "s"), WB=20), TypeError,
                        r"si_chart\(\): DB must be a number, not timedelta64"),
    "altitude_text": (lambda: hygromap.pressure_at_altitude("0"), TypeError,
                      r"pressure_at_altitude\(\): metres must be a number, not str"),
    "altitude_above_the_atmosphere": (lambda: hygromap.pressure_at_altitude(50000), hygromap.HygromapError,
                                      r"pressure_at_altitude\(\): the standard atmosphere ends below 50000 m"),
    "properties_engine": (lambda: hygromap.properties("steam"), ValueError,
                          r"properties\(\): engine must be one of ashrae, calculator, chart, not 'steam'"),
}


def test_units_and_engine_in_any_letter_case():
    lower = hygromap.state(DB=25, RH=50, units="si", engine="calculator")
    for units, engine in [("SI", "calculator"), ("Si", "Calculator"), ("si", "CALCULATOR")]:
        s = hygromap.state(DB=25, RH=50, units=units, engine=engine)
        assert dict(s) == dict(lower) and s.units == lower.units
    assert hygromap.pressure_at_altitude(1000, units="SI") == hygromap.pressure_at_altitude(1000, units="si")
    assert hygromap.properties("CHART") == hygromap.properties("chart")


def test_masked_elements_are_not_solved_and_come_back_masked():
    db = np.ma.masked_array([75.0, 80.0, 85.0], mask=[False, True, False])
    rh = np.ma.masked_array([50.0, 50.0, 50.0], mask=[False, False, True])
    s = hygromap.state(DB=db, RH=rh)
    assert s.status.tolist() == [0, 1, 1]
    assert s.message.tolist() == ["", "DB is masked", "RH is masked"]
    assert isinstance(s.WB, np.ma.MaskedArray) and s.WB.mask.tolist() == [False, True, True]
    assert s.WB[0] == hygromap.state(DB=75, RH=50).WB
    plain = hygromap.state(DB=np.array([75.0, 80.0]), RH=50)
    assert not isinstance(plain.WB, np.ma.MaskedArray)


@pytest.mark.parametrize("name", ARGUMENT_ERRORS)
def test_argument_errors_name_the_function_and_its_argument(name):
    call, error, message = ARGUMENT_ERRORS[name]
    with pytest.raises(error) as raised:
        call()
    assert type(raised.value) is error
    assert re.fullmatch(message, str(raised.value)), str(raised.value)


def test_arrays_carry_a_status_and_message_per_element():
    s = hygromap.state(DB=np.array([75.0, 80.0, 70.0, 90.0]), RH=np.array([50.0, 120.0, 100.0, -5.0]),
                       engine="calculator")
    assert s.status.tolist() == [0, 1, 0, 1]
    assert s.message[0] == "" and s.message[2] == ""
    assert s.message[1] == ("RH=120 is out of range: with DB=80 the calculator takes RH from 0.000 to 100.000 %:\n"
                            "Range Error : should between     0.000 and   100.000 ")
    assert s.message[3].startswith("RH=-5 is out of range: with DB=90 ")
    assert np.isnan(s.WB[1]) and not np.isnan(s.WB[0])
    chart = hygromap.state(engine="chart", TDB=70, RH=np.array([0.5, 1.0]))
    assert chart.status.tolist() == [0, 1]
    assert chart.message[1] == " RH IS NOT BETWEEN ZERO AND ONE."
    # A pressure per element: NaN is 1 atm, one that no atmosphere has fails that element.
    pressures = hygromap.state(DB=75, WB=65, patm=np.array([np.nan, 12.0, 0.0, 31.0]), engine="calculator")
    assert pressures.status.tolist() == [0, 0, 1, 1]
    assert pressures.EN[0] == np.float32(hygromap.state(DB=75, WB=65, engine="calculator").EN)
    assert pressures.message[2] == "the atmospheric pressure must be from 3.5 to 30 psia, as some atmosphere has"
    # The modern engine: float64 values, its own words, its own range of pressures.
    modern = hygromap.state(DB=np.array([75.0, 80.0]), RH=np.array([50.0, 120.0]), patm=np.array([np.nan, 31.0]))
    assert modern.status.tolist() == [0, 1] and modern.WB.dtype == np.float64
    assert modern.message[1] == "RH=120 % is above 100 %: air holds no more water vapour than at saturation"
    assert modern.EN[0] == hygromap.state(DB=75, RH=50).EN


def test_results_pickle():
    s = hygromap.state(DB=75, WB=65)
    many = hygromap.state(DB=np.array([75.0, 80.0]), WB=65)
    assert dict(pickle.loads(pickle.dumps(s))) == dict(s)
    back = pickle.loads(pickle.dumps(many))
    assert np.array_equal(back.EN, many.EN) and back.status.tolist() == [0, 0]


def test_standard_atmosphere_of_the_atmp_box():
    """The AtmP box's altitudes give its values, the pressure to give as patm in either units;
    the modern engine's is the Handbook's formula as it stands (ch. 1, Table 1: 1500 m is
    84.556 kPa)."""
    def box(metres, units="en"):
        return hygromap.pressure_at_altitude(metres, units, engine="calculator")
    assert box(0) == np.float32(hygromap.STANDARD_ATMOSPHERE)
    assert box(2000) == np.float32(11.529)
    assert box(1000, units="si") == np.float32(89.874)
    assert box(1500) == pytest.approx(14.696 * (1 - 2.25577e-5 * 1500) ** 5.2559, rel=1e-4)
    at_1000 = hygromap.state(DB=25, RH=50, units="si", patm=box(1000, "si"), engine="calculator")
    assert {k: np.float32(v) for k, v in at_1000.items()} == hygro_values("--engine", "calculator", "--si",
                                                                          "--altitude", "1000", "DB=25", "RH=50")
    assert hygromap.pressure_at_altitude(1500, "si") == pytest.approx(84.556, abs=5e-4)
    assert hygromap.pressure_at_altitude(0, "si") == 101.325


# The calculator's fits near freezing put WB and DP above DB at 36 F and 85 %: the state is
# the engine's, with a warning; the modern engine's state beside it has none.
def test_a_legacy_state_out_of_order_comes_with_its_warning():
    with pytest.warns(hygromap.HygromapWarning, match=r"^WB=36\.974 F lies above DB=36\.000 F"):
        s = hygromap.state(DB=36, RH=85, engine="calculator")
    assert s.WB > s.DB
    many = hygromap.state(DB=np.array([36.0, 75.0]), RH=85, engine="calculator")
    assert list(many.status) == [2, 0] and many.message[0].startswith("WB=36.974 F lies above")
    assert many.message[1] == "" and many.WB[0] == s.WB
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert hygromap.state(DB=36, RH=85).WB <= 36
