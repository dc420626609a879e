"""The README's Python examples run as they stand: the notebook's five lines, and the same
call as a script on a local Dask cluster of several worker processes, which gives the values
of one call."""
import contextlib
import io
import os
import re
import subprocess
import sys

import dask.array as da
import numpy as np
import pytest

import hygromap

README = os.path.join(os.path.dirname(__file__), "..", "..", "..", "README.md")


def example(title):
    """The first python code block after the README heading `title`."""
    text = open(README, encoding="utf-8").read()
    after = text[text.index(title):]
    return re.search(r"```python\n(.*?)```", after, re.S).group(1)


def test_the_notebook_example():
    code = example("### In a notebook")
    assert len(code.strip().splitlines()) == 5
    names = {}
    shown = io.StringIO()
    with contextlib.redirect_stdout(shown):
        exec(code, names)
    s = names["s"]
    table = np.column_stack([s.WB, s.EN])
    assert table.shape == (4, 2)
    assert s.status.tolist() == [0, 0, 0, 0]
    one = hygromap.state(DB=float(names["db"][1]), RH=float(names["rh"][1]))
    assert table[1].tolist() == [one.WB, one.EN]
    assert shown.getvalue().count("\n") == 4


def test_the_dask_example_run_as_a_script_gives_the_values_of_one_call(tmp_path):
    """Saved as a file and run by the interpreter, as a user runs it: the worker processes
    import the script again, so only its first run may start the cluster."""
    script = tmp_path / "cluster.py"
    script.write_text(example("### On a cluster"), encoding="utf-8")
    done = subprocess.run([sys.executable, str(script)], cwd=tmp_path, capture_output=True, text=True, timeout=240)
    assert done.returncode == 0, done.stderr
    assert "leaked" not in done.stderr, done.stderr
    shown = re.fullmatch(r"(\d+) workers: (\d+) states, (\d+) not solved, mean wet bulb (\S+) F\n", done.stdout)
    assert shown, done.stdout
    workers, states, failed, mean = shown.groups()
    assert int(workers) == 3, "solved in worker processes"
    assert (int(states), int(failed)) == (300_000, 0)
    db = da.random.RandomState(1).uniform(40, 100, size=300_000, chunks=50_000).compute()
    assert float(mean) == pytest.approx(hygromap.state(DB=db, RH=50).WB.mean(), abs=5e-4)
