"""The charts as PNG bytes are the files hygro screen writes; as arrays they are its pixels."""
import numpy as np
import pytest

import hygromap
from conftest import run_hygro


def test_si_chart_is_hygros_picture(tmp_path):
    status, _, err = run_hygro("screen", "--png", str(tmp_path / "si.png"), "DB=25", "WB=20")
    assert status == 0, err
    data = hygromap.si_chart(DB=25, WB=20, file=tmp_path / "mine.png")
    assert data == (tmp_path / "si.png").read_bytes()
    assert (tmp_path / "mine.png").read_bytes() == data


def test_english_chart_is_hygros_picture(tmp_path):
    status, _, err = run_hygro("screen", "--english", "--png", str(tmp_path / "en.png"), "--scale", "2", "TDB=75",
                               "TWB=65", "TDB=100", "RH=0.3")
    assert status == 0, err
    data = hygromap.english_chart([{"TDB": 75, "TWB": 65}, {"TDB": 100, "RH": 0.3}], scale=2)
    assert data == (tmp_path / "en.png").read_bytes()


def test_images_are_rgb_arrays_whose_scale_repeats_pixels():
    one = hygromap.si_chart_image(DB=25, WB=20)
    two = hygromap.si_chart_image(DB=25, WB=20, scale=2)
    assert one.shape == (480, 640, 3) and one.dtype == np.uint8
    assert np.array_equal(two[::2, ::2], one) and np.array_equal(two[1::2, 1::2], one)
    empty = hygromap.english_chart_image()
    marked = hygromap.english_chart_image([{"TDB": 75, "TWB": 65}])
    assert empty.shape == (480, 640, 3)
    assert not np.array_equal(empty, marked)
    with pytest.raises(hygromap.HygromapError):
        hygromap.english_chart_image([{"TDB": 75, "TWB": 65}] * 6)
