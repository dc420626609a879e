"""One psychrometric chart as a whole process, hygro chart beside matplotlib (the usual
Python route) drawing the same families: the saturation curve, RH every 10 %, wet bulb
every 2 C, enthalpy every 10 kJ/kg, volume every 0.01 m3/kg, the DB and HR grids, each
line labelled, at 1 atm, saved as a PNG of A4 at 150 dpi (1754 px wide) and as SVG.

    taskset -c 3 /usr/bin/python3 bench/bench_chart_matplotlib.py [build-bench/bin/hygro]

Each figure is the best wall time of several runs of the whole process (start-up, import,
drawing, writing the file).
"""
import math
import os
import subprocess
import sys
import tempfile
import time

RUNS = 5


def draw_with_matplotlib(path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np

    P = 101325.0

    def pws(t):  # Hyland-Wexler over water, Pa
        T = t + 273.15
        return np.exp(-5.8002206e3 / T + 1.3914993 - 4.8640239e-2 * T + 4.1764768e-5 * T ** 2
                      - 1.4452093e-8 * T ** 3 + 6.5459673 * np.log(T))

    def w_of_pv(pv):
        return 0.621945 * pv / (P - pv)

    def w_wet_bulb(t, tw):
        ws = w_of_pv(pws(tw))
        return ((2501 - 2.326 * tw) * ws - 1.006 * (t - tw)) / (2501 + 1.86 * t - 4.186 * tw)

    db = np.linspace(-10, 50, 240)
    top = 0.030
    fig, ax = plt.subplots(figsize=(11.69, 8.27), dpi=150)
    sat = w_of_pv(pws(db))
    ax.plot(db, np.minimum(sat, top), color="#1b1b1b", lw=1.6)
    for rh in range(10, 100, 10):
        w = w_of_pv(pws(db) * rh / 100)
        keep = w <= top
        ax.plot(db[keep], w[keep], color="#2a6ebb", lw=0.7)
        i = int(keep.sum() * 0.8)
        ax.text(db[i], w[i], f"{rh}%", color="#2a6ebb", fontsize=7, ha="center", va="center",
                bbox=dict(fc="white", ec="none", pad=0.5))
    for tw in range(-14, 32, 2):
        t = np.linspace(tw, 50, 60)
        w = w_wet_bulb(t, tw)
        keep = (w >= 0) & (w <= top)
        if keep.any():
            ax.plot(t[keep], w[keep], color="#2e8b57", lw=0.6)
            ax.text(t[keep][0], w[keep][0], str(tw), color="#2e8b57", fontsize=7, ha="right", va="bottom")
    for h in range(0, 130, 10):
        w = np.linspace(0, top, 60)
        t = (h - 2501 * w) / (1.006 + 1.86 * w)
        keep = (t >= -10) & (t <= 50) & (w <= w_of_pv(pws(np.clip(t, -10, 60))) * 1.05)
        if keep.any():
            ax.plot(t[keep], w[keep], color="#c0392b", lw=0.6)
            ax.text(t[keep][-1], w[keep][-1], str(h), color="#c0392b", fontsize=7, ha="right", va="bottom")
    for k in range(74, 96):
        v = k / 100
        w = np.linspace(0, top, 60)
        t = v * P / (287.042 * (1 + 1.607858 * w)) - 273.15
        keep = (t >= -10) & (t <= 50) & (w <= w_of_pv(pws(np.clip(t, -10, 60))))
        if keep.any():
            ax.plot(t[keep], w[keep], color="#8e44ad", lw=0.6)
            ax.text(t[keep][0], w[keep][0], f"{v:.2f}", color="#8e44ad", fontsize=7, ha="center", va="bottom")
    ax.set_xlim(-10, 50)
    ax.set_ylim(0, top)
    ax.yaxis.tick_right()
    ax.yaxis.set_label_position("right")
    ax.grid(color="#bdbdbd", lw=0.5)
    ax.set_xlabel("Dry-bulb temperature, °C")
    ax.set_ylabel("Humidity ratio, kg/kg dry air")
    ax.set_title("Psychrometric chart at 101.325 kPa")
    fig.savefig(path)


def best_wall_time(command):
    best = math.inf
    for _ in range(RUNS):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
        best = min(best, time.perf_counter() - start)
    return best


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--draw":
        draw_with_matplotlib(sys.argv[2])
        return
    hygro = sys.argv[1] if len(sys.argv) > 1 else "build-bench/bin/hygro"
    with tempfile.TemporaryDirectory() as scratch:
        print(f"{'one chart, whole process':34} {'best of ' + str(RUNS):>12}")
        for kind in ("png", "svg"):
            out = os.path.join(scratch, "chart." + kind)
            ours = best_wall_time([hygro, "chart", "--si", "--" + kind, out])
            theirs = best_wall_time([sys.executable, __file__, "--draw", out])
            print(f"{'hygro chart --' + kind:34} {ours * 1000:9.1f} ms")
            print(f"{'matplotlib, ' + kind:34} {theirs * 1000:9.1f} ms   ({theirs / ours:.1f}x hygro's time)")


if __name__ == "__main__":
    main()
