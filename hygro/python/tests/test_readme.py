"""The README's Python examples run as they stand: the notebook's five lines, and the same
call on a local Dask cluster of several worker processes, which gives the values of one call."""
import contextlib
import io
import os
import re

import numpy as np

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
    assert table[1].tolist() == [np.float32(one.WB), np.float32(one.EN)]
    assert shown.getvalue().count("\n") == 4


def test_the_dask_example_on_a_local_cluster_gives_the_values_of_one_call():
    names = {}
    exec(example("### On a cluster"), names)
    s, db = names["s"], names["db"]
    assert db.npartitions > 1
    assert names["workers"] >= 2, "solved in worker processes"
    one = hygromap.state(DB=names["readings"], RH=50)
    assert np.array_equal(names["wet_bulb"], one.WB)
    assert names["status"].tolist() == one.status.tolist()
