"""What the tests of import hygromap share: the built hygro program, run as a script runs it."""
import csv
import io
import os
import subprocess

import numpy as np
import pytest


def hygro_path():
    return os.path.join(os.environ.get("HYG_BIN", "build/bin"), "hygro")


def run_hygro(*arguments, stdin=None):
    """hygro's exit status, standard output and standard error."""
    environment = dict(os.environ)
    environment.pop("LD_PRELOAD", None)  # the program brings its own runtime
    done = subprocess.run([hygro_path(), *arguments], input=stdin, capture_output=True, text=True, env=environment)
    return done.returncode, done.stdout, done.stderr


def hygro_values(*arguments):
    """The properties hygro --format csv gives, as the 32-bit floats it wrote, by their
    names without the units ("DB [F]" is DB)."""
    status, out, err = run_hygro("--format", "csv", *arguments)
    assert status == 0, err
    header, row = list(csv.reader(io.StringIO(out)))
    return {name.split(" [")[0]: np.float32(text) for name, text in zip(header[:10], row[:10])}


@pytest.fixture
def hygro():
    return run_hygro
