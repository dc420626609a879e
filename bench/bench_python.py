"""import hygromap, timed: the vectorised solve of DB with RH by the calculator's engine
per core and on every core, beside pure-Python implementations of the same equations (a loop over the readings, one
scalar state at a time), a NumPy-vectorised one and hygro --batch; and the peak memory of
a large array's solve.

    PYTHONPATH=build-bench/python taskset -c 3 /usr/bin/python3 bench/bench_python.py [build-bench/bin/hygro]

Each figure is the best of several runs; under taskset every "all cores" figure is one core.
"""
import math
import os
import signal
import struct
import subprocess
import sys
import tempfile
import time
import tracemalloc

import numpy as np

import hygromap

# The calculator's constants and fits for DB with RH in English units (hygromap/engine).
RANKINE, FREEZING, PATM = 459.69, 491.69, 14.696
MASS_RATIO, GAS_CONSTANT, SQUARE_INCHES = 0.62194, 53.35, 144.0
WATER_NUMERATOR = (-27405.525, 54.1896, -0.045137, 2.15321e-05, -4.62027e-09)
WATER_SETS = ((7.37013e-06, -0.00353885, 0.827522, 3.89627e-06, -0.00260113, 1.404192),)
ICE_SETS = ((9.04803e-07, -0.00333017, 0.831231, -2.3949e-05, -0.00808793, 1.130519),
            (5.54717e-06, -0.00314334, 0.84224, 5.93269e-06, -0.00863032, 1.082753))


def saturation_pressure(T):
    if T < FREEZING:
        return math.exp(23.3924 - 11286.6489 / T - 0.46057 * math.log(T))
    n = WATER_NUMERATOR[4]
    for c in reversed(WATER_NUMERATOR[:4]):
        n = n * T + c
    return 3206.18 * math.exp(n / (T * (2.41613 - 0.00121547 * T)))


def dew_point(pv):
    if pv <= 0.0:
        return 0.0
    if pv <= 0.001:
        return ((2.9597313e10 * pv - 1.43724448e8) * pv + 164989.77) * pv - 101.6218
    if pv <= 0.0886:
        return ((307340.69 * pv - 49801.488) * pv + 2859.281) * pv - 37.8949
    return 92.29778 * pv ** 0.2226883 + 12.88743 * math.log(pv) + 9.415002


def wet_bulb(t, td):
    td = max(td, 0.0)
    if td >= 32.0:
        a1, a2, a3, b1, b2, b3 = WATER_SETS[0]
    else:
        limit = ((-0.00011756 * td - 0.0032646) * td - 0.19195) * td + 45.345
        a1, a2, a3, b1, b2, b3 = ICE_SETS[0 if t < limit else 1]
    d = t - td
    power = 0.0 if td == 0.0 else td ** b3
    return td + ((a1 * d + a2) * d + a3) * d * math.exp((b1 * d + b2) * power)


def latent_heat(T):
    if T < FREEZING:
        return 1220.844 - 0.05077 * (T - RANKINE)
    return 1075.8965 - 0.56983 * (T - FREEZING)


def enthalpy(t, td, w, lh):
    if td <= 32.0:
        return 0.2405 * t - ((32.0 - td) * 0.485 + 143.35) * w + lh * w + 0.448 * (t - td) * w
    return 0.24 * t + (0.444 * t + 1061.0) * w


def state_in_one_function(db, rh, exp=math.exp, log=math.log):
    """The same equations as a Python programmer writes them for speed: one function, the
    constants inline, doubles throughout (the last digits are not the calculator's)."""
    T = db + 459.69
    if T < 491.69:
        ps = exp(23.3924 - 11286.6489 / T - 0.46057 * log(T))
    else:
        ps = 3206.18 * exp(((((-4.62027e-09 * T + 2.15321e-05) * T - 0.045137) * T + 54.1896) * T - 27405.525)
                           / (T * (2.41613 - 0.00121547 * T)))
    pv = rh * ps / 100.0
    if pv <= 0.0:
        dp = 0.0
    elif pv <= 0.001:
        dp = ((2.9597313e10 * pv - 1.43724448e8) * pv + 164989.77) * pv - 101.6218
    elif pv <= 0.0886:
        dp = ((307340.69 * pv - 49801.488) * pv + 2859.281) * pv - 37.8949
    else:
        dp = 92.29778 * pv ** 0.2226883 + 12.88743 * log(pv) + 9.415002
    if dp < 0.0:
        dp = 0.0
    d = db - dp
    if dp >= 32.0:
        wb = dp + ((7.37013e-06 * d - 0.00353885) * d + 0.827522) * d * exp((3.89627e-06 * d - 0.00260113)
                                                                             * dp ** 1.404192)
    elif db < ((-0.00011756 * dp - 0.0032646) * dp - 0.19195) * dp + 45.345:
        wb = dp + ((9.04803e-07 * d - 0.00333017) * d + 0.831231) * d * exp((-2.3949e-05 * d - 0.00808793)
                                                                             * (dp ** 1.130519 if dp else 0.0))
    else:
        wb = dp + ((5.54717e-06 * d - 0.00314334) * d + 0.84224) * d * exp((5.93269e-06 * d - 0.00863032)
                                                                            * (dp ** 1.082753 if dp else 0.0))
    lh = 1220.844 - 0.05077 * (T - 459.69) if T < 491.69 else 1075.8965 - 0.56983 * (T - 491.69)
    dry = 14.696 - pv
    hr = 0.62194 / dry * pv
    sv = T / (dry * 144.0) * 53.35
    if dp <= 32.0:
        en = 0.2405 * db - ((32.0 - dp) * 0.485 + 143.35) * hr + lh * hr + 0.448 * (db - dp) * hr
    else:
        en = 0.24 * db + (0.444 * db + 1061.0) * hr
    return db, wb, rh, dp, hr, sv, en, ps, lh, pv


def numpy_db_rh(db, rh):
    """The same equations on whole NumPy arrays in doubles, each branch an np.where (dry
    bulbs above freezing, as in the readings timed): EN of every reading."""
    T = db + RANKINE
    n = WATER_NUMERATOR
    ps = 3206.18 * np.exp(((((n[4] * T + n[3]) * T + n[2]) * T + n[1]) * T + n[0]) / (T * (2.41613 - 0.00121547 * T)))
    pv = rh * ps / 100.0
    dp = np.where(pv <= 0.001, ((2.9597313e10 * pv - 1.43724448e8) * pv + 164989.77) * pv - 101.6218,
                  np.where(pv <= 0.0886, ((307340.69 * pv - 49801.488) * pv + 2859.281) * pv - 37.8949,
                           92.29778 * pv ** 0.2226883 + 12.88743 * np.log(pv) + 9.415002))
    dp = np.maximum(dp, 0.0)
    limit = ((-0.00011756 * dp - 0.0032646) * dp - 0.19195) * dp + 45.345
    sets = np.where(dp >= 32.0, 0, np.where(db < limit, 1, 2))
    a1, a2, a3, b1, b2, b3 = (np.array(c)[sets] for c in zip(WATER_SETS[0], *ICE_SETS))
    d = db - dp
    wb = dp + ((a1 * d + a2) * d + a3) * d * np.exp((b1 * d + b2) * dp ** b3)
    hr = MASS_RATIO / (PATM - pv) * pv
    sv = T / ((PATM - pv) * SQUARE_INCHES) * GAS_CONSTANT
    lh = 1075.8965 - 0.56983 * (T - FREEZING)
    en = np.where(dp <= 32.0, 0.2405 * db - ((32.0 - dp) * 0.485 + 143.35) * hr + lh * hr + 0.448 * (db - dp) * hr,
                  0.24 * db + (0.444 * db + 1061.0) * hr)
    return en, wb, sv


def state_from_db_rh(db, rh, stored=lambda x: x):
    """CompleteFromDryBulb(RH): PS, PV, then the closing relations, in Python floats, each
    result kept as stored() keeps it."""
    T = stored(db + RANKINE)
    ps = stored(saturation_pressure(T))
    pv = stored(rh * ps / 100.0)
    dp = max(stored(dew_point(pv)), 0.0)
    wb = stored(wet_bulb(db, dp))
    lh = stored(latent_heat(T))
    hr = stored(MASS_RATIO / (PATM - pv) * pv)
    sv = stored(T / ((PATM - pv) * SQUARE_INCHES) * GAS_CONSTANT)
    return db, wb, rh, dp, hr, sv, stored(enthalpy(db, dp, hr, lh)), ps, lh, pv


_FLOAT32 = struct.Struct("f")


def float32(x):
    """x as the engine stores it, a 32-bit float."""
    return _FLOAT32.unpack(_FLOAT32.pack(x))[0]


def rate(seconds, n):
    return n / seconds


def timed(function, repeats=5):
    """The best of repeats runs, seconds: on a shared machine the run least disturbed."""
    best = math.inf
    for _ in range(repeats):
        start = time.perf_counter()
        function()
        best = min(best, time.perf_counter() - start)
    return best


def interrupt_latency():
    """Seconds from a SIGINT sent while a call of 30 million elements is in the engine to
    the KeyboardInterrupt in the caller."""
    script = ("import sys, time, numpy as np, hygromap\n"
              "db = np.full(30_000_000, 75.0)\n"
              "print('solving', flush=True)\n"
              "try:\n"
              "    hygromap.state(DB=db, RH=50)\n"
              "except KeyboardInterrupt:\n"
              "    print(time.monotonic(), flush=True)\n")
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True)
    child.stdout.readline()
    while len(os.listdir(f"/proc/{child.pid}/task")) < 3:
        time.sleep(0.001)
    sent = time.monotonic()
    child.send_signal(signal.SIGINT)
    ended = float(child.communicate()[0])
    return ended - sent


def main():
    n = 1_000_000
    rng = np.random.default_rng(1)
    db = rng.uniform(40.0, 100.0, n)  # within the correlation's water and ice sets (DB to 150 F)
    rh = rng.uniform(5.0, 95.0, n)
    cores = len(os.sched_getaffinity(0))

    one_core = rate(timed(lambda: hygromap.state(DB=db, RH=rh, threads=1, engine="calculator")), n)
    all_cores = rate(timed(lambda: hygromap.state(DB=db, RH=rh, engine="calculator")), n)
    m = 50_000
    pairs = list(zip(db[:m].tolist(), rh[:m].tolist()))
    pure = {
        "one function, doubles": rate(timed(lambda: [state_in_one_function(a, b) for a, b in pairs]), m),
        "a function per relation, doubles": rate(timed(lambda: [state_from_db_rh(a, b) for a, b in pairs]), m),
        "a function per relation, each value stored as a 32-bit float (the calculator's numbers)":
            rate(timed(lambda: [state_from_db_rh(float32(a), float32(b), float32) for a, b in pairs]), m),
    }
    vectorised = rate(timed(lambda: numpy_db_rh(db, rh)), n)

    # The Python equations agree with the engine to a few millionths, with or without its
    # 32-bit storage (which the engine applies inside some formulas too).
    check = hygromap.state(DB=db[:1000], RH=rh[:1000], engine="calculator")
    k = slice(0, 1000)
    worst = {
        "one function": [state_in_one_function(float32(a), float32(b))[6] for a, b in zip(db[k], rh[k])],
        "float32": [state_from_db_rh(float32(a), float32(b), float32)[6] for a, b in zip(db[k], rh[k])],
        "numpy": numpy_db_rh(db[k].astype(np.float32).astype(float), rh[k].astype(np.float32).astype(float))[0],
    }
    worst = {name: np.max(np.abs(np.array(en) - check.EN) / np.abs(check.EN)) for name, en in worst.items()}

    print(f"hygromap.state(DB=array, RH=array), {n} elements, DB with RH:")
    print(f"  1 core                  {one_core / 1e6:6.2f} million states/s")
    print(f"  threads=0, {cores:2d} cores    {all_cores / 1e6:6.2f} million states/s")
    print(f"pure Python, a loop over {m} readings (EN within {worst['one function']:.1e} of the engine's,"
          f" {worst['float32']:.1e} with 32-bit storage):")
    for name, states in pure.items():
        print(f"  {states / 1e6:6.3f} million states/s: the module is {one_core / states:4.1f}x faster on one core,"
              f" {all_cores / states:4.1f}x on {cores}; {name}")
    print(f"NumPy, whole arrays in doubles (EN within {worst['numpy']:.1e}; no range checks, status or messages):")
    print(f"  {vectorised / 1e6:6.2f} million states/s: the module is {one_core / vectorised:4.2f}x its rate on one core")

    if len(sys.argv) > 1:
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write("DB,RH\n")
            f.writelines(f"{a:.2f},{b:.2f}\n" for a, b in zip(db, rh))
        batch = timed(lambda: subprocess.run([sys.argv[1], "--engine", "calculator", "--batch", f.name, "--jobs", "1"],
                                             stdout=subprocess.DEVNULL, check=True), 3)
        os.unlink(f.name)
        print(f"hygro --batch --jobs 1 (CSV in and out): {rate(batch, n) / 1e6:6.2f} million rows/s")

    scalar = timed(lambda: [hygromap.state(DB=75.0, RH=50.0) for _ in range(10_000)]) / 10_000
    small = timed(lambda: [hygromap.state(DB=db[:10], RH=rh[:10]) for _ in range(10_000)]) / 10_000
    print(f"hygromap.state(DB=75, RH=50), one scalar state: {scalar * 1e6:.2f} us a call")
    print(f"hygromap.state(DB=array, RH=array) of 10 elements: {small * 1e6:.2f} us a call")
    print(f"Ctrl-C during a call of 30 million elements: KeyboardInterrupt after {interrupt_latency() * 1e3:.0f} ms")

    big = 10_000_000
    readings = rng.uniform(40.0, 100.0, big)
    tracemalloc.start()  # NumPy reports its arrays to it
    s = hygromap.state(DB=readings, RH=50.0, engine="calculator")
    peak = tracemalloc.get_traced_memory()[1]
    tracemalloc.stop()
    outputs = sum(a.nbytes for a in s.values()) + s.status.nbytes + s.message.nbytes
    print(f"{big} elements: {peak / 2**20:.0f} MB allocated at the most during the call, for {outputs / 2**20:.0f} MB"
          " of results")


if __name__ == "__main__":
    main()
