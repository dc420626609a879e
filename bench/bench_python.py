"""import hygromap, timed: the vectorised solve of DB with RH per core and on every core,
beside a pure-Python implementation of the same equations and beside hygro --batch; and
the peak memory of a large array's solve.

    PYTHONPATH=build-bench/python /usr/bin/python3 bench/bench_python.py [build-bench/bin/hygro]
"""
import math
import os
import resource
import struct
import subprocess
import sys
import tempfile
import time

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


def timed(function, repeats=3):
    best = math.inf
    for _ in range(repeats):
        start = time.perf_counter()
        function()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    n = 1_000_000
    rng = np.random.default_rng(1)
    db = rng.uniform(40.0, 100.0, n)  # within the correlation's water and ice sets (DB to 150 F)
    rh = rng.uniform(5.0, 95.0, n)
    cores = os.cpu_count()

    one_core = timed(lambda: hygromap.state(DB=db, RH=rh, threads=1))
    all_cores = timed(lambda: hygromap.state(DB=db, RH=rh))
    m = 20_000
    pairs = list(zip(db[:m].tolist(), rh[:m].tolist()))
    python = timed(lambda: [state_from_db_rh(a, b) for a, b in pairs], 1)
    python32 = timed(lambda: [state_from_db_rh(float32(a), float32(b), float32) for a, b in pairs], 1)

    # The pure-Python equations agree with the engine to a few millionths, with or without
    # its 32-bit storage (which the engine applies inside some formulas too).
    check = hygromap.state(DB=db[:1000], RH=rh[:1000])
    worst = {}
    for name, stored in (("doubles", lambda x: x), ("float32", float32)):
        mine = np.array([state_from_db_rh(float32(a), float32(b), stored) for a, b in zip(db[:1000], rh[:1000])])
        worst[name] = np.max(np.abs(mine[:, 6] - check.EN) / np.abs(check.EN))

    print(f"hygromap.state(DB=array, RH=array), {n} elements:")
    print(f"  1 core          {rate(one_core, n) / 1e6:6.2f} million states/s")
    print(f"  {cores} cores        {rate(all_cores, n) / 1e6:6.2f} million states/s")
    print(f"  pure Python, 32-bit values as the engine stores them  {rate(python32, m) / 1e6:6.3f} million states/s"
          f" (EN within {worst['float32']:.1e}): the module is {rate(one_core, n) / rate(python32, m):.0f}x faster on one core")
    print(f"  pure Python in doubles (not the calculator's numbers)  {rate(python, m) / 1e6:6.3f} million states/s"
          f" (EN within {worst['doubles']:.1e}): {rate(one_core, n) / rate(python, m):.0f}x")

    if len(sys.argv) > 1:
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write("DB,RH\n")
            f.writelines(f"{a:.2f},{b:.2f}\n" for a, b in zip(db, rh))
        batch = timed(lambda: subprocess.run([sys.argv[1], "--batch", f.name, "--jobs", "1"],
                                             stdout=subprocess.DEVNULL, check=True))
        os.unlink(f.name)
        print(f"  hygro --batch --jobs 1 (CSV in and out) {rate(batch, n) / 1e6:6.2f} million rows/s")

    big = 10_000_000
    before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    s = hygromap.state(DB=rng.uniform(40.0, 100.0, big).astype(np.float32), RH=50.0)
    after = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    outputs = sum(a.nbytes for a in s.values()) + s.status.nbytes + s.message.nbytes
    print(f"  {big} elements: peak memory grew {(after - before) / 1024:.0f} MB for {outputs / 2**20:.0f} MB of results")


if __name__ == "__main__":
    main()
