"""Moist-air properties from two given ones, by the calculator's engine or the chart program's.

    >>> import hygromap
    >>> s = hygromap.state(DB=75, WB=65)            # English units, 14.696 psia
    >>> round(s.RH, 3), s.units["RH"]
    (58.829, '%')

The calculator's engine (``engine="calculator"``, the default) knows DB WB RH DP HR SV EN PS
LH PV, in English units (F, %, lb/lb, ft3/lb, BTU/lb, psi) or SI units (C, %, kg/kg,
m3/kg, kJ/kg, Pa), and solves a pair as the calculator's Run command does: the same pair
rules, range checks and messages, the values its panel shows. The chart program's engine
(``engine="chart"``) knows TDB TWB TDP PSDB PSWB PV H W VOL RH (F, psia, BTU/lb, lb/lb,
ft3/lb, RH a fraction), English units only, at any pressure.

Give NumPy arrays (scalars broadcast) and every element is solved on all cores; a
per-element ``status`` (0 solved) and ``message`` replace the exception. Give Dask
arrays and the same call is mapped over their chunks by Dask's scheduler.
"""

from __future__ import annotations

import numbers
from collections.abc import Mapping

import numpy as np

from . import _hygromap as _core

__all__ = [
    "HygromapError",
    "State",
    "States",
    "state",
    "properties",
    "pressure_at_altitude",
    "si_chart",
    "si_chart_image",
    "english_chart",
    "english_chart_image",
    "STANDARD_ATMOSPHERE",
]

__version__ = _core.version

#: 1 atm in psia: the calculator's default pressure and the chart program's.
STANDARD_ATMOSPHERE = 14.696

_ENGINES = ("calculator", "chart")
_UNITS = ("en", "si")


class HygromapError(ValueError):
    """The engine refused the pair or found no state; the message is the engine's own text."""


class State(Mapping):
    """One solved state: ``s.DB`` or ``s["DB"]``, ``s.units["DB"]``, ``s.patm``, ``s.given``."""

    def __init__(self, values: dict, units: dict, patm: float, given: tuple, engine: str):
        self._values = values
        self.units = units
        self.patm = patm
        self.given = given
        self.engine = engine

    def __getitem__(self, name):
        return self._values[name]

    def __iter__(self):
        return iter(self._values)

    def __len__(self):
        return len(self._values)

    def __getattr__(self, name):
        values = self.__dict__.get("_values")
        if values is not None and name in values:
            return values[name]
        raise AttributeError(name)

    def __dir__(self):
        return sorted(set(super().__dir__()) | set(self._values))

    def __repr__(self):
        inner = ", ".join(f"{k}={v!r}" for k, v in self._values.items())
        return f"{type(self).__name__}({inner}, patm={self.patm!r})"


class States(State):
    """Solved arrays: each property an array of the broadcast shape (NaN where not solved),
    ``status`` (0 solved, 1 refused or no state) and ``message`` (the engine's text, '' where
    solved)."""

    def __init__(self, values, units, patm, given, engine, status, message):
        super().__init__(values, units, patm, given, engine)
        self.status = status
        self.message = message


def properties(engine: str = "calculator") -> list:
    """(name, description, English unit, SI unit) for each property of an engine."""
    return list(_core.properties(_checked_choice("engine", engine, _ENGINES)))


def pressure_at_altitude(metres: float) -> float:
    """The standard atmosphere in psia: p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa."""
    p = _core.pressure_at_altitude(float(_number("metres", metres)))
    if p is None:
        raise HygromapError("the standard atmosphere ends below that altitude")
    return p


def state(*, units: str = "en", patm=None, engine: str = "calculator", threads: int = 0, **given):
    """Solves the state of two given properties, e.g. ``state(DB=75, WB=65)``.

    units: "en" or "si", the units of the given values and of the result.
    patm: the atmospheric pressure in psia ("en") or kPa ("si", converted as the
        calculator's AtmP command does); default 1 atm (14.696 psia). An array broadcasts.
    engine: "calculator" or "chart" (English units only; patm in psia).
    threads: cores for arrays, 0 for all.

    Numbers give a State, or raise HygromapError with the engine's message. NumPy arrays
    (any shape, scalars broadcast) give States with a status per element. Dask arrays give
    States of Dask arrays, solved chunk by chunk when computed.
    """
    engine = _checked_choice("engine", engine, _ENGINES)
    units = _checked_choice("units", units, _UNITS)
    if engine == "chart" and units != "en":
        raise HygromapError("the chart engine works in English units only")
    if len(given) != 2:
        raise TypeError(f"state() takes two properties as NAME=VALUE, got {len(given)}: {', '.join(given) or 'none'}")
    (first, a), (second, b) = given.items()
    positions = [_position(engine, first), _position(engine, second)]
    if patm is None:
        patm = np.nan  # the engine's 1 atm, whatever the units
    inputs = {first: a, second: b, "patm": patm}
    if any(_is_dask(v) for v in inputs.values()):
        return _dask_states(engine, units, positions, inputs, threads)
    if all(_is_scalar(v) for v in inputs.values()):
        return _one_state(engine, units, positions, inputs)
    return _array_states(engine, units, positions, inputs, threads)


def _checked_choice(argument, value, choices):
    if not isinstance(value, str):
        raise TypeError(f"{argument} must be a str, one of {', '.join(choices)}; not {type(value).__name__}")
    if value not in choices:
        raise ValueError(f"{argument} must be one of {', '.join(choices)}, not {value!r}")
    return value


def _position(engine, name):
    position = _core.find(engine, name)
    if position is None:
        names = " ".join(p[0] for p in _core.properties(engine))
        raise HygromapError(f"no property {name} in the {engine} engine (it has {names})")
    return position


def _is_scalar(value):
    return isinstance(value, numbers.Real) and not isinstance(value, bool) or (
        isinstance(value, np.generic) and np.issubdtype(type(value), np.number))


def _is_dask(value):
    return type(value).__module__.split(".")[0] == "dask"


def _number(argument, value):
    if not _is_scalar(value):
        raise TypeError(f"{argument} must be a number, not {type(value).__name__}")
    return value


def _as_array(argument, value):
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{argument} must be a number or an array of numbers, not {type(value).__name__}")
    try:
        array = np.asarray(value)
    except Exception as error:  # ragged lists and the like
        raise TypeError(f"{argument} must be a number or an array of numbers: {error}") from None
    if not (np.issubdtype(array.dtype, np.number) and not np.issubdtype(array.dtype, np.complexfloating)):
        raise TypeError(f"{argument} must be a number or an array of numbers, not an array of {array.dtype}")
    return array


def _unit_table(engine, units):
    column = 3 if units == "si" else 2
    return {p[0]: p[column] for p in _core.properties(engine)}


def _one_state(engine, units, positions, inputs):
    (first, a), (second, b), (_, patm) = inputs.items()
    solved, values, shown_patm, message = _core.solve(engine, units, positions[0], float(a), positions[1], float(b),
                                                      float(patm))
    if not solved:
        raise HygromapError(message)
    names = [p[0] for p in _core.properties(engine)]
    return State(dict(zip(names, values)), _unit_table(engine, units), shown_patm, (names[positions[0]],
                 names[positions[1]]), engine)


def _array_states(engine, units, positions, inputs, threads):
    arrays = [_as_array(name, value) for name, value in inputs.items()]
    try:
        shape = np.broadcast_shapes(*(x.shape for x in arrays))
    except ValueError as error:
        raise ValueError(f"the given arrays do not broadcast together: {error}") from None
    flat = [np.ascontiguousarray(np.broadcast_to(x, shape), dtype=np.float32).reshape(-1) for x in arrays]
    values, codes, messages = _core.solve_arrays(engine, units, positions[0], flat[0], positions[1], flat[1], flat[2],
                                                 int(threads))
    names = [p[0] for p in _core.properties(engine)]
    status = (codes != 0).astype(np.uint8).reshape(shape)
    message = np.array(messages, dtype=object)[codes].reshape(shape)
    columns = {name: values[k].reshape(shape) for k, name in enumerate(names)}
    return States(columns, _unit_table(engine, units), _shown_pressure(engine, units, inputs["patm"]), (names[positions[0]], names[positions[1]]), engine,
                  status, message)


def _shown_pressure(engine, units, patm):
    """The pressure of arrays as given, or 1 atm as the engine shows it: psia, or kPa with
    the calculator's factor."""
    if not (_is_scalar(patm) and np.isnan(patm)):
        return np.asarray(patm)
    return STANDARD_ATMOSPHERE if engine == "chart" or units == "en" else round(STANDARD_ATMOSPHERE * 6.896552, 3)


def _solve_block(engine, units, first, second, threads, a, b, patm):
    """One Dask chunk: the values of the ten properties and the status, stacked on a new
    first axis (float64 holds every float32 value exactly)."""
    result = _array_states(engine, units, [first, second], {"a": a, "b": b, "patm": patm}, threads)
    return np.stack([np.asarray(v, dtype=np.float64) for v in result.values()] +
                    [result.status.astype(np.float64)])


def _message_block(engine, units, first, second, threads, a, b, patm):
    """One Dask chunk: the engine's message of every element."""
    return _array_states(engine, units, [first, second], {"a": a, "b": b, "patm": patm}, threads).message


def _dask_states(engine, units, positions, inputs, threads):
    import dask.array as da

    arrays = da.broadcast_arrays(*(da.asarray(v) for v in inputs.values()))
    finest = max(arrays, key=lambda x: x.npartitions)
    arrays = [x.rechunk(finest.chunks) for x in arrays]
    args = (engine, units, positions[0], positions[1], threads)
    count = len(_core.properties(engine))
    stacked = da.map_blocks(_solve_block, *args, *arrays, new_axis=0, dtype=np.float64,
                            chunks=((count + 1,),) + arrays[0].chunks)
    message = da.map_blocks(_message_block, *args, *arrays, dtype=object)
    names = [p[0] for p in _core.properties(engine)]
    columns = {name: stacked[k].astype(np.float32) for k, name in enumerate(names)}
    return States(columns, _unit_table(engine, units), _shown_pressure(engine, units, inputs["patm"]),
                  (names[positions[0]], names[positions[1]]), engine,
                  stacked[count].astype(np.uint8), message)


def si_chart_image(*, patm=None, scale: int = 1, **given) -> np.ndarray:
    """The calculator's SI chart with the state marked (SI values, e.g. DB=25, WB=20), as
    its Chart command shows it: an RGB array of 480 x 640 pixels times scale."""
    s = state(units="si", patm=patm, **given)
    return _core.si_chart([s[name] for name in s], _scale(scale))


def si_chart(*, file=None, patm=None, scale: int = 1, **given) -> bytes:
    """The SI chart as PNG bytes, the picture hygro chart writes; also written to file if given."""
    return _png(si_chart_image(patm=patm, scale=scale, **given), file)


def english_chart_image(states=(), *, patm=None, scale: int = 1) -> np.ndarray:
    """The chart program's chart with up to five states of its engine marked as its P command
    marks points (each a dict such as {"TDB": 75, "TWB": 65}), stretched to the 4:3 screen:
    an RGB array of 480 x 640 pixels times scale."""
    points = []
    for given in states:
        if not isinstance(given, Mapping):
            raise TypeError(f"states must be mappings of two properties, not {type(given).__name__}")
        s = state(engine="chart", patm=patm, **given)
        points.append((s.TDB, s.W))
    try:
        return _core.english_chart(points, _scale(scale))
    except ValueError as error:
        raise HygromapError(str(error)) from None


def english_chart(states=(), *, file=None, patm=None, scale: int = 1) -> bytes:
    """The English chart as PNG bytes, the picture hygro chart --english writes; also
    written to file if given."""
    return _png(english_chart_image(states, patm=patm, scale=scale), file)


def _scale(scale):
    if not isinstance(scale, numbers.Integral) or isinstance(scale, bool):
        raise TypeError(f"scale must be an int, not {type(scale).__name__}")
    if not 1 <= scale <= 16:
        raise ValueError(f"scale must be from 1 to 16, not {scale}")
    return int(scale)


def _png(image, file):
    data = _core.png(image)
    if file is not None:
        with open(file, "wb") as out:
            out.write(data)
    return data
