"""The module's values are hygro's, to the last bit of the stored float, one state or many."""
import numpy as np
import pytest

import hygromap
from conftest import hygro_values

# (keyword arguments of state(), the same state on hygro's command line)
C = ["--engine", "calculator"]
CASES = {
    "english_db_wb": (dict(DB=75, WB=65, engine="calculator"), [*C, "DB=75", "WB=65"]),
    "english_rh_hr_secant": (dict(RH=50, HR=0.01, engine="calculator"), [*C, "RH=50", "HR=0.01"]),
    "english_dp_ps_closed": (dict(DP=60, PS=0.5, engine="calculator"), [*C, "DP=60", "PS=0.5"]),
    "english_at_12_psi": (dict(DB=75, WB=65, patm=12, engine="calculator"), [*C, "--patm", "12", "DB=75", "WB=65"]),
    "si_db_rh": (dict(DB=25, RH=50, units="si", engine="calculator"), [*C, "--si", "DB=25", "RH=50"]),
    "si_db_en_at_95_kpa": (dict(DB=30, EN=60, units="si", patm=95, engine="calculator"),
                           [*C, "--si", "--patm", "95", "DB=30", "EN=60"]),
    "chart_tdb_twb": (dict(TDB=70, TWB=60, engine="chart"), ["--engine", "chart", "TDB=70", "TWB=60"]),
    "chart_vol_rh_at_13_psia": (dict(VOL=13.8, RH=0.4, engine="chart", patm=13),
                                ["--engine", "chart", "--patm", "13", "VOL=13.8", "RH=0.4"]),
}


@pytest.mark.parametrize("name", CASES)
def test_one_state_equals_hygro(name):
    kwargs, arguments = CASES[name]
    s = hygromap.state(**kwargs)
    expected = hygro_values(*arguments)
    assert {k: np.float32(v) for k, v in s.items()} == expected
    assert s.given == tuple(a.split("=")[0] for a in arguments if "=" in a)


@pytest.mark.parametrize("name", CASES)
def test_arrays_equal_one_state_each(name):
    kwargs, _ = CASES[name]
    names = [k for k in kwargs if k not in ("units", "engine", "patm")]
    # The first given property as an array of three, the second a scalar that broadcasts.
    first = np.array([kwargs[names[0]]] * 3)
    many = hygromap.state(**{**kwargs, names[0]: first})
    one = hygromap.state(**kwargs)
    assert many.status.tolist() == [0, 0, 0]
    for key in one:
        assert many[key].dtype == np.float32, "a legacy engine's 32-bit floats"
        assert many[key].tolist() == [np.float32(one[key])] * 3, key


# The modern engine, the default: hygro's doubles, to the last bit, in its shortest texts.
@pytest.mark.parametrize("kwargs,arguments", [
    (dict(DB=75, WB=65), ["DB=75", "WB=65"]),
    (dict(DB=24, RH=50, units="si", patm=84.556), ["--si", "--patm", "84.556", "DB=24", "RH=50"]),
    (dict(RHO=1.1, VPD=1.2, units="si"), ["--si", "RHO=1.1", "VPD=1.2"]),
])
def test_modern_engine_equals_hygro_in_full(kwargs, arguments, hygro):
    status, out, err = hygro("--format", "csv", *arguments)
    assert status == 0, err
    header, row = [line.split(",") for line in out.splitlines()]
    s = hygromap.state(**kwargs)
    assert list(s) == [name.split(" [")[0] for name in header[:14]] and s.engine == "ashrae"
    assert [s[k] for k in s] == [float(text) for text in row[:14]]
    many = hygromap.state(**{k: (np.array([v, v]) if k in s else v) for k, v in kwargs.items()})
    assert all(many[k].dtype == np.float64 and many[k].tolist() == [s[k]] * 2 for k in s)


def test_attributes_mapping_and_units():
    s = hygromap.state(DB=25, RH=50, units="si", engine="calculator")
    assert s.DB == s["DB"] == 25
    assert list(s) == ["DB", "WB", "RH", "DP", "HR", "SV", "EN", "PS", "LH", "PV"]
    assert s.units["PV"] == "Pa" and s.units["DB"] == "C"
    assert s.patm == pytest.approx(101.352)
    assert hygromap.state(engine="chart", TDB=70, TWB=60).units["H"] == "BTU/lb dry air"
    assert "DB" in dir(s)
    modern = hygromap.state(DB=25, RH=50, units="si")
    assert list(modern) == ["DB", "WB", "RH", "DP", "HR", "SV", "EN", "PS", "PV", "SH", "AH", "RHO", "MU", "VPD"]
    assert modern.units["AH"] == "g/m³" and modern.units["VPD"] == "kPa" and modern.patm == 101.325


def test_broadcasting_shapes_and_threads():
    db = np.linspace(50, 95, 12).reshape(3, 4)
    rh = np.array([20.0, 40.0, 60.0, 80.0])
    s = hygromap.state(DB=db, RH=rh)
    assert s.WB.shape == (3, 4) and s.status.shape == (3, 4)
    one = hygromap.state(DB=float(db[2, 1]), RH=float(rh[1]))
    assert s.WB[2, 1] == one.WB
    single = hygromap.state(DB=db, RH=rh, threads=1)
    assert all(np.array_equal(single[k], s[k]) for k in s)


def test_any_layout_and_number_type_gives_the_same_states():
    """float32 or float64, ints, strided slices, broadcast scalars and a column of a 2-D
    array are read as they are, each element as the 32-bit float NumPy makes of it."""
    db = np.linspace(40.0, 100.0, 24)
    expected = hygromap.state(DB=db.astype(np.float32), RH=np.full(24, 50, np.float32), engine="calculator")
    wide = np.zeros((24, 3))
    wide[:, 1] = db
    layouts = {
        "float64": dict(DB=db, RH=50.0),
        "ints": dict(DB=db, RH=np.full(24, 50)),
        "strided": dict(DB=np.repeat(db, 2)[::2], RH=np.float32(50)),
        "column": dict(DB=wide[:, 1], RH=50),
        "reversed": dict(DB=db[::-1].copy()[::-1], RH=50),
    }
    for name, kwargs in layouts.items():
        s = hygromap.state(**kwargs, engine="calculator")
        assert all(np.array_equal(s[k], expected[k]) for k in expected), name
    beyond = hygromap.state(DB=np.array([1e300, 75.0]), RH=50, engine="calculator")
    assert beyond.status.tolist() == [1, 0], "a value beyond a float is infinite, as NumPy makes it"


def test_messages_of_many_threads_are_each_elements_own():
    """Failures with many different texts, spread over the threads of one call: every
    element carries the text its own state raises."""
    n = 200_000
    db = np.linspace(40.0, 110.0, n)
    hr = np.where(np.arange(n) % 3 == 0, 0.5, 0.004)  # every third beyond what its DB holds
    many = hygromap.state(DB=db, HR=hr, threads=16, engine="calculator")
    assert many.status.sum() == (n + 2) // 3
    assert len(set(many.message.tolist())) > 100
    for i in (0, 1, 3, n // 2 - n // 2 % 3, n - 1 - (n - 1) % 3):
        if many.status[i]:
            with pytest.raises(hygromap.HygromapError) as raised:
                hygromap.state(DB=float(np.float32(db[i])), HR=float(np.float32(hr[i])), engine="calculator")
            assert many.message[i] == str(raised.value), i
        else:
            assert many.message[i] == ""
    single = hygromap.state(DB=db, HR=hr, threads=1, engine="calculator")
    assert single.message.tolist() == many.message.tolist()


def test_a_large_array_equals_its_pieces_solved_apart():
    n = 1_000_000
    rng = np.random.default_rng(7)
    db = rng.uniform(40, 110, n).astype(np.float32)
    rh = rng.uniform(1, 100, n).astype(np.float32)
    whole = hygromap.state(DB=db, RH=rh)
    assert whole.WB.shape == (n,)
    for start in (0, n // 2, n - 1000):
        piece = hygromap.state(DB=db[start:start + 1000], RH=rh[start:start + 1000], threads=1)
        assert np.array_equal(piece.EN, whole.EN[start:start + 1000], equal_nan=True)
        assert np.array_equal(piece.status, whole.status[start:start + 1000])


def test_dask_arrays_give_the_values_of_one_call_chunk_by_chunk():
    da = pytest.importorskip("dask.array")
    db = np.linspace(40, 100, 10_000)
    patm = np.where(np.arange(10_000) % 3 == 0, 12.0, np.nan)
    lazy = hygromap.state(DB=da.from_array(db, chunks=1_500), RH=50, patm=da.from_array(patm, chunks=2_000))
    whole = hygromap.state(DB=db, RH=50, patm=patm)
    values = dict(zip(lazy, da.compute(*lazy.values(), scheduler="synchronous")))
    status, message = da.compute(lazy.status, lazy.message, scheduler="synchronous")
    assert all(np.array_equal(values[k], whole[k], equal_nan=True) for k in whole)
    assert status.tolist() == whole.status.tolist() and message.tolist() == whole.message.tolist()


INTERRUPTED_CALL = """
import numpy as np, hygromap
db = np.linspace(40.0, 100.0, 4_000_000)
print("solving", flush=True)
try:
    hygromap.state(DB=db, RH=50, threads=2)
    print("finished")
except KeyboardInterrupt:
    print("interrupted", hygromap.state(DB=75, RH=50).RH)
"""


def test_ctrl_c_during_a_long_array_call_raises_keyboard_interrupt():
    """Sent once the solving threads run, a Ctrl-C ends the call with KeyboardInterrupt, and
    the module goes on solving after it (the bench measures how soon it ends)."""
    import os
    import signal
    import subprocess
    import sys
    import time

    child = subprocess.Popen([sys.executable, "-c", INTERRUPTED_CALL], stdout=subprocess.PIPE, text=True)
    assert child.stdout.readline() == "solving\n"
    while len(os.listdir(f"/proc/{child.pid}/task")) < 3 and child.poll() is None:
        time.sleep(0.01)  # until the pool's threads run: the call is in the engine
    child.send_signal(signal.SIGINT)
    out, _ = child.communicate(timeout=600)
    assert out == "interrupted 50.0\n"
