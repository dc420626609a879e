"""Moist-air properties from two given ones, by the modern engine or the engines of the
calculator and the chart program.

    >>> import hygromap
    >>> s = hygromap.state(DB=75, WB=65)            # English units, 1 atm
    >>> round(s.RH, 3), s.units["RH"]
    (58.841, '%')

The modern engine (``engine="ashrae"``, the default) computes the ideal-gas relations of the
ASHRAE Handbook - Fundamentals (2017, ch. 1) in double precision: DB WB RH DP HR SV EN PS
PV and SH (specific humidity), AH (absolute humidity, the vapour density), RHO (moist-air
density), MU (degree of saturation), VPD (vapour-pressure deficit), in English (IP) units
(F, psia, lb/lb, ft3/lb, Btu/lb, gr/ft3, lb/ft3) or SI units (C, Pa, kg/kg, m3/kg, kJ/kg,
g/m3, kg/m3, VPD in kPa), every pair from 5 kPa to 2 MPa, DB from -100 to 200 C; its values
are float64. The calculator's engine (``engine="calculator"``) knows DB WB RH DP HR SV EN PS
LH PV, in English units (F, %, lb/lb, ft3/lb, BTU/lb, psi) or SI units (C, %, kg/kg,
m3/kg, kJ/kg, Pa), and solves a pair as the calculator's Run command does: the same pair
rules, range checks and messages, the values its panel shows. The chart program's engine
(``engine="chart"``) knows TDB TWB TDP PSDB PSWB PV H W VOL RH (F, psia, BTU/lb, lb/lb,
ft3/lb, RH a fraction), English units only. ``help(hygromap.state)`` lists every property
with its units.

Give NumPy arrays (scalars broadcast) and every element is solved on all cores; a
per-element ``status`` (0 solved, 1 refused, 2 solved with a warning) and ``message``
replace the exception and the warning. Give Dask
arrays and the same call is mapped over their chunks by Dask's scheduler.

Built for Debian's /usr/bin/python3, with its python3-numpy.
"""

from __future__ import annotations

import json
import numbers
import warnings
from collections.abc import Mapping

import numpy as np

from . import _hygromap as _core

__all__ = [
    "HygromapError",
    "HygromapWarning",
    "State",
    "States",
    "state",
    "properties",
    "pressure_at_altitude",
    "si_chart",
    "si_chart_image",
    "english_chart",
    "english_chart_image",
    "chart",
    "Chart",
    "STANDARD_ATMOSPHERE",
]

__version__ = _core.version

#: 1 atm in psia: the calculator's default pressure and the chart program's.
STANDARD_ATMOSPHERE = 14.696

_ENGINES = ("ashrae", "calculator", "chart")
#: 1 atm as the modern engine takes it: 101.325 kPa, in psia.
_ASHRAE_ATMOSPHERE_PSIA = 101.325 / 6.894757293168
_UNITS = ("en", "si")
#: Most threads a call takes, as hygro --jobs.
_MOST_THREADS = 4096
# Each engine's property names, their positions by name in upper case, and their units,
# read from the library once: a call then looks them up instead of asking for them.
_NAMES = {engine: tuple(p[0] for p in _core.properties(engine)) for engine in _ENGINES}
_POSITIONS = {engine: {name.upper(): k for k, name in enumerate(names)} for engine, names in _NAMES.items()}
_UNIT_TABLES = {(engine, units): {p[0]: p[3 if units == "si" else 2] for p in _core.properties(engine)}
                for engine in _ENGINES for units in _UNITS}
#: The keywords of state() that the charts do not take: the SI chart is the calculator's, in SI.
_STATE_KEYWORDS = ("units", "engine", "threads")


class HygromapWarning(UserWarning):
    """A legacy engine's state out of order (WB above DB or DP above WB, its fits near
    freezing), given as the engine gives it."""


class HygromapError(ValueError):
    """The engine refused the pair or found no state; the message is the engine's own text."""


class State(Mapping):
    """One solved state: ``s.DB`` or ``s["DB"]``, ``s.units["DB"]``, ``s.patm``, ``s.given``.

    The properties and their units are listed in ``help(hygromap.state)``."""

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
    ``status`` (0 solved, 1 refused or no state, 2 solved with a warning: a legacy engine's
    state with its wet bulb above its dry bulb or its dew point above its wet bulb) and
    ``message`` (the engine's text or the warning, '' where solved without one)."""

    def __init__(self, values, units, patm, given, engine, status, message):
        super().__init__(values, units, patm, given, engine)
        self.status = status
        self.message = message


def properties(engine: str = "ashrae") -> list:
    """(name, description, English unit, SI unit) for each property of an engine, in the
    order of a solved state."""
    return list(_core.properties(_checked_choice("properties", "engine", engine, _ENGINES)))


def pressure_at_altitude(metres: float, units: str = "en", engine: str = "ashrae") -> float:
    """The standard atmosphere at an altitude, in psia (units="en") or kPa (units="si"): the
    value to give as patm. For the modern engine the Handbook's (ch. 1, eq 3),
    p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa, exactly; for the legacy engines the
    calculator's AtmP box and manual, p = 14.696 (1 - 2.25577E-5 z)^5.2559 psi or
    p = 101.325 (1 - 2.25577E-5 z)^5.2559 kPa, scaled by less than 1E-4 to the box's values
    at -500, 0, 500, 1000 and 2000 m, which these altitudes give exactly (0 m: 14.696 psia,
    101.325 kPa)."""
    units = _checked_choice("pressure_at_altitude", "units", units, _UNITS)
    engine = _checked_choice("pressure_at_altitude", "engine", engine, _ENGINES)
    p = _core.pressure_at_altitude(engine, units, _float("pressure_at_altitude", "metres",
                                                         _number("pressure_at_altitude", "metres", metres)))
    if p is None:
        raise HygromapError(f"pressure_at_altitude(): the standard atmosphere ends below {metres} m")
    return p


def state(*, units: str = "en", patm=None, engine: str = "ashrae", threads: int = 0, **given):
    """Solves the state of two given properties, e.g. ``state(DB=75, WB=65)``.

    units: "en" or "si" (any letter case), the units of the given values and of the result.
    patm: the atmospheric pressure in psia ("en") or kPa ("si"); default (None, or NaN in
        an array) 1 atm. The modern engine takes 0.725 to 290 psia (5 to 2000 kPa) as
        given, 1 atm being 101.325 kPa; the legacy engines take it as the calculator's
        AtmP command does (kPa converted with its 6896.552 Pa per psi), 1 atm being
        14.696 psia, from 3.5 to 30 psia (24.138 to 206.897 kPa). An array broadcasts.
        The calculator's wet bulb ignores it (see below).
    engine: "ashrae" (the default: the Handbook's relations, float64 values),
        "calculator" or "chart" (English units only; patm in psia).
    threads: cores for arrays, 0 (the default) for all, up to 4096.

    Numbers give a State, or raise HygromapError with the engine's message. NumPy arrays
    (any shape, scalars broadcast) give States with a status per element. Dask arrays give
    States of Dask arrays, solved chunk by chunk when computed. A legacy engine's state out
    of order (its fits near freezing put WB above DB or DP above WB, as in DB=36, RH=85)
    is given as the engine gives it, with a HygromapWarning for numbers and status 2 and
    the warning as the message for arrays.

    {wet_bulb_note}

    The properties, in the order of the result, with their units:
    {properties}
    """
    return _state("state", given, units=units, patm=patm, engine=engine, threads=threads)


def _property_table():
    """Each engine's properties with their units, as state()'s docstring lists them."""
    engines = {engine: _core.properties(engine) for engine in _ENGINES}
    width = 6 + max(len(p[1]) for properties in engines.values() for p in properties) + 2
    lines = []
    for engine, properties in engines.items():
        heading = f'engine="{engine}"'
        lines.append(f"{heading:<{width}}" + ('units="en" only' if engine == "chart"
                                              else 'units="en"            units="si"'))
        for name, description, english, si in properties:
            lines.append(f"{name:<6}{description:<{width - 6}}{english or '-':<22}{si}".rstrip())
    return "\n    ".join(lines)


if state.__doc__:  # not under python3 -OO
    state.__doc__ = state.__doc__.replace("{properties}", _property_table()).replace(
        "{wet_bulb_note}", _core.wet_bulb_pressure_note.rstrip("\n").replace("\n", "\n    "))


def _state(function, given, *, units, patm, engine, threads, given_in=None):
    """state() for function, whose given properties are the mapping given (the keyword
    arguments, or given_in such as "states[0]")."""
    engine = _checked_choice(function, "engine", engine, _ENGINES)
    units = _checked_choice(function, "units", units, _UNITS)
    threads = _checked_threads(function, threads)
    if engine == "chart" and units != "en":
        raise HygromapError(f"{function}(): the chart engine works in English units only")
    if len(given) != 2:
        names = ", ".join(given) or "none"
        where = f" in {given_in}" if given_in else " as NAME=VALUE"
        raise TypeError(f"{function}() takes two properties{where}, got {len(given)}: {names}")
    (first, a), (second, b) = given.items()
    positions = [_position(function, engine, first), _position(function, engine, second)]
    arguments = {first: a, second: b, "patm": patm}
    labels = [f"{given_in}[{name!r}]" if given_in else name for name in (first, second)] + ["patm"]
    if patm is None:
        arguments["patm"] = np.nan  # the engine's 1 atm, whatever the units
    elif _is_scalar(patm):
        _check_pressure(function, engine, units, patm)
    if all(_is_scalar(v) for v in arguments.values()):
        return _one_state(function, engine, units, positions, arguments, labels)
    if any(_is_dask(v) for v in arguments.values()):
        return _dask_states(engine, units, positions, arguments, threads)
    return _array_states(function, engine, units, positions, arguments, labels, threads)


def _checked_choice(function, argument, value, choices):
    """One of choices in any letter case ("SI" is "si"), as the programs take their words."""
    if value in choices:
        return value
    if not isinstance(value, str):
        raise TypeError(f"{function}(): {argument} must be a str, one of {', '.join(choices)}; not "
                        f"{type(value).__name__}")
    if value.lower() not in choices:
        raise ValueError(f"{function}(): {argument} must be one of {', '.join(choices)}, not {value!r}")
    return value.lower()


def _checked_whole(function, argument, value, lowest, highest, meaning):
    """A whole number from lowest to highest, or the error that names the argument."""
    if type(value) is int and lowest <= value <= highest:  # the common case, before the ABC's check
        return value
    if not isinstance(value, numbers.Integral) or isinstance(value, bool):
        raise TypeError(f"{function}(): {argument} must be an int, {meaning}; not {type(value).__name__}")
    if not lowest <= value <= highest:
        raise ValueError(f"{function}(): {argument} must be from {lowest} to {highest}, {meaning}; not {value}")
    return int(value)


def _checked_threads(function, threads):
    return _checked_whole(function, "threads", threads, 0, _MOST_THREADS, "the cores to use (0 for all)")


def _check_pressure(function, engine, units, patm):
    """A scalar patm that no atmosphere has is refused for the whole call."""
    value = _float(function, "patm", patm)
    if np.isnan(value):
        return
    refusal = _core.pressure_refusal(engine, units, value)
    if refusal is not None:
        raise HygromapError(f"{function}(): patm={patm!r}: {refusal}")


def _position(function, engine, name):
    position = _POSITIONS[engine].get(name.upper())
    if position is None:
        names = " ".join(_NAMES[engine])
        raise HygromapError(f"{function}(): no property {name} in the {engine} engine (it has {names})")
    return position


# The kinds of NumPy numbers that are quantities: integers and floats; a bool, a complex
# number, a time span (timedelta64, which NumPy counts as an integer) or a date is none.
_NUMBER_KINDS = "iuf"


def _is_scalar(value):
    if type(value) in (float, int):  # the common case, before the slower checks of the ABCs
        return True
    if isinstance(value, np.generic):
        return value.dtype.kind in _NUMBER_KINDS
    return isinstance(value, numbers.Real) and not isinstance(value, bool)


def _float(function, argument, value):
    """A scalar as a float; an int beyond the float range is named with its argument."""
    try:
        return float(value)
    except OverflowError:
        raise OverflowError(f"{function}(): {argument} is an int too large for a float "
                            f"({len(str(abs(int(value))))} digits)") from None


def _is_dask(value):
    return type(value).__module__.split(".")[0] == "dask"


def _number(function, argument, value):
    if not _is_scalar(value):
        raise TypeError(f"{function}(): {argument} must be a number, not {type(value).__name__}")
    return value


def _as_array(function, argument, value):
    if isinstance(value, (str, bytes)):
        raise TypeError(f"{function}(): {argument} must be a number or an array of numbers, not "
                        f"{type(value).__name__}")
    try:
        array = np.asarray(value)
    except Exception as error:  # ragged lists and the like
        raise TypeError(f"{function}(): {argument} must be a number or an array of numbers: {error}") from None
    if array.dtype.kind not in _NUMBER_KINDS:
        raise TypeError(f"{function}(): {argument} must be a number or an array of numbers, not an array of "
                        f"{array.dtype}")
    return array


def _unit_table(engine, units):
    return dict(_UNIT_TABLES[engine, units])


def _one_state(function, engine, units, positions, arguments, labels):
    a, b, patm = [_float(function, label, value) for label, value in zip(labels, arguments.values())]
    solved, values, shown_patm, message = _core.solve(engine, units, positions[0], a, positions[1], b, patm)
    if not solved:
        raise HygromapError(message)
    if message:
        warnings.warn(HygromapWarning(message), stacklevel=3)
    names = _NAMES[engine]
    return State(dict(zip(names, values)), _unit_table(engine, units), shown_patm, (names[positions[0]],
                 names[positions[1]]), engine)


def _array_states(function, engine, units, positions, arguments, labels, threads):
    arrays = [_as_array(function, label, value) for label, value in zip(labels, arguments.values())]
    try:
        shape = arrays[0].shape if arrays[0].shape == arrays[1].shape and arrays[2].ndim == 0 else \
            np.broadcast_shapes(*(x.shape for x in arrays))
    except ValueError as error:
        raise ValueError(f"{function}(): the given arrays do not broadcast together: {error}") from None
    # A masked array's masked elements are not solved: NaN goes to the engine in their place,
    # and their states come back masked, with status 1 and the message naming the argument.
    masks = [np.broadcast_to(np.ma.getmaskarray(value), shape) if np.ma.isMaskedArray(value) else None
             for value in arguments.values()]
    arrays = [x if m is None else np.where(m, np.nan, np.broadcast_to(x, shape).astype(np.float64))
              for x, m in zip(arrays, masks)]
    flat = [_elementwise(x, shape) for x in arrays]
    values, codes, messages = _core.solve_arrays(engine, units, positions[0], flat[0], positions[1], flat[1], flat[2],
                                                 threads)
    names = _NAMES[engine]
    status = np.select([codes > 0, codes < 0], [1, 2], 0).astype(np.uint8).reshape(shape)
    message = np.array(messages, dtype=object)[np.abs(codes)].reshape(shape)
    columns = {name: values[k].reshape(shape) for k, name in enumerate(names)}
    if any(m is not None for m in masks):
        masked = np.zeros(shape, dtype=bool)
        for label, m in reversed(list(zip(labels, masks))):
            if m is not None:
                message[m] = f"{label} is masked"
                masked |= m
        status[masked] = 1
        columns = {name: np.ma.masked_array(column, mask=masked) for name, column in columns.items()}
    return States(columns, _unit_table(engine, units), _shown_pressure(engine, units, arguments["patm"]),
                  (names[positions[0]], names[positions[1]]), engine, status, message)


def _elementwise(array, shape):
    """The array broadcast to shape, one element for each state: float32 or float64 as
    given (the module reads them as 32-bit floats, as the engine stores them), without a
    copy where the broadcast is a view (a scalar, or a one-dimensional shape)."""
    if array.dtype.type not in (np.float32, np.float64):
        array = array.astype(np.float64)
    if array.ndim == 1 and array.shape == shape:
        return array
    return np.broadcast_to(array, shape).reshape(-1)


def _shown_pressure(engine, units, patm):
    """The pressure of arrays as given, or 1 atm as the engine shows it: psia, or kPa (the
    legacy engines' with the calculator's factor)."""
    if not (_is_scalar(patm) and np.isnan(patm)):
        return np.asarray(patm)
    if engine == "ashrae":
        return 101.325 if units == "si" else _ASHRAE_ATMOSPHERE_PSIA
    return STANDARD_ATMOSPHERE if engine == "chart" or units == "en" else round(STANDARD_ATMOSPHERE * 6.896552, 3)


def _block_states(engine, units, first, second, threads, a, b, patm):
    """One Dask chunk solved."""
    return _array_states("state", engine, units, [first, second], {"a": a, "b": b, "patm": patm},
                         ["a", "b", "patm"], threads)


def _solve_block(engine, units, first, second, threads, a, b, patm):
    """One Dask chunk: the values of every property and the status, stacked on a new
    first axis (float64 holds every float32 value exactly)."""
    result = _block_states(engine, units, first, second, threads, a, b, patm)
    return np.stack([np.asarray(v, dtype=np.float64) for v in result.values()] +
                    [result.status.astype(np.float64)])


def _message_block(engine, units, first, second, threads, a, b, patm):
    """One Dask chunk: the engine's message of every element."""
    return _block_states(engine, units, first, second, threads, a, b, patm).message


def _dask_states(engine, units, positions, arguments, threads):
    import dask.array as da

    arrays = da.broadcast_arrays(*(da.asarray(v) for v in arguments.values()))
    finest = max(arrays, key=lambda x: x.npartitions)
    arrays = [x.rechunk(finest.chunks) for x in arrays]
    args = (engine, units, positions[0], positions[1], threads)
    count = len(_core.properties(engine))
    stacked = da.map_blocks(_solve_block, *args, *arrays, new_axis=0, dtype=np.float64,
                            chunks=((count + 1,),) + arrays[0].chunks)
    message = da.map_blocks(_message_block, *args, *arrays, dtype=object)
    names = [p[0] for p in _core.properties(engine)]
    value_type = np.float64 if engine == "ashrae" else np.float32  # the modern engine's doubles, the others' floats
    columns = {name: stacked[k].astype(value_type) for k, name in enumerate(names)}
    return States(columns, _unit_table(engine, units), _shown_pressure(engine, units, arguments["patm"]),
                  (names[positions[0]], names[positions[1]]), engine,
                  stacked[count].astype(np.uint8), message)


def si_chart_image(*, patm=None, scale: int = 1, **given) -> np.ndarray:
    """The calculator's SI chart with one state marked, as its Chart command shows it: two
    SI values of the calculator's engine (e.g. DB=25, WB=20), patm in kPa; an RGB array of
    480 x 640 pixels times scale (1 to 16)."""
    return _si_chart_image("si_chart_image", patm, scale, given)


def si_chart(*, file=None, patm=None, scale: int = 1, **given) -> bytes:
    """The SI chart of si_chart_image as PNG bytes, the picture hygro screen writes; also
    written to file if given."""
    return _png(_si_chart_image("si_chart", patm, scale, given), file)


def _si_chart_image(function, patm, scale, given):
    for keyword in _STATE_KEYWORDS:
        if keyword in given:
            raise TypeError(f"{function}() got an unexpected keyword argument {keyword!r}: the SI chart marks "
                            "one state of the calculator's engine, given in SI units")
    for argument, value in [*given.items(), ("patm", patm)]:
        if value is not None:
            _number(function, argument, value)
    scale = _checked_scale(function, scale)
    s = _state(function, given, units="si", patm=patm, engine="calculator", threads=0)
    return _core.si_chart([s[name] for name in s], scale)


def english_chart_image(states=(), *, patm=None, scale: int = 1) -> np.ndarray:
    """The chart program's chart with up to five states of its engine marked as its P command
    marks points (each a mapping of two properties, such as {"TDB": 75, "TWB": 65}, English
    units, patm in psia), stretched to the 4:3 screen: an RGB array of 480 x 640 pixels
    times scale (1 to 16)."""
    return _english_chart_image("english_chart_image", states, patm, scale)


def english_chart(states=(), *, file=None, patm=None, scale: int = 1) -> bytes:
    """The English chart of english_chart_image as PNG bytes, the picture hygro screen
    --english writes; also written to file if given."""
    return _png(_english_chart_image("english_chart", states, patm, scale), file)


def _english_chart_image(function, states, patm, scale):
    scale = _checked_scale(function, scale)
    if patm is not None:
        _number(function, "patm", patm)
    points = []
    for i, given in enumerate(states):
        where = f"states[{i}]"
        if not isinstance(given, Mapping):
            raise TypeError(f"{function}(): {where} must be a mapping of two properties, such as "
                            f"{{'TDB': 75, 'TWB': 65}}; not {type(given).__name__}")
        for name, value in given.items():
            _number(function, f"{where}[{name!r}]", value)
        s = _state(function, dict(given), units="en", patm=patm, engine="chart", threads=0, given_in=where)
        points.append((s.TDB, s.W))
    try:
        return _core.english_chart(points, scale)
    except ValueError as error:
        raise HygromapError(f"{function}(): {error}") from None


def _checked_scale(function, scale):
    return _checked_whole(function, "scale", scale, 1, 16, "dots per dot of the screen")


def _png(image, file):
    data = _core.png(image)
    if file is not None:
        with open(file, "wb") as out:
            out.write(data)
    return data


class Chart:
    """A psychrometric chart for reports, made by chart(): shown inline in Jupyter, saved as
    SVG, PNG or PDF. ``svg`` is the document; its root carries data-db-range,
    data-hr-range and data-plot, each line its data-value (see ``man hygro``)."""

    def __init__(self, svg: str):
        self.svg = svg

    def _repr_svg_(self) -> str:
        return self.svg

    def png(self, width: int = _core.chart_png_width) -> bytes:
        """The chart as PNG bytes, width pixels wide (1 to 20000; A4 at 150 dpi by default)."""
        width = _checked_whole("Chart.png", "width", width, 1, 20000, "pixels across")
        return _core.rendered_chart(self.svg, "png", width)

    def pdf(self) -> bytes:
        """The chart as one A4 page of PDF, its lines and text as vectors."""
        return _core.rendered_chart(self.svg, "pdf", _core.chart_png_width)

    def save(self, file, width: int = _core.chart_png_width) -> None:
        """Writes the chart to file as its name ends: .svg, .png (width pixels wide) or .pdf."""
        name = str(file)
        ending = name.rsplit(".", 1)[-1].lower() if "." in name else ""
        if ending not in ("svg", "png", "pdf"):
            raise ValueError(f"Chart.save(): the file's name ends in .svg, .png or .pdf, not {name!r}")
        width = _checked_whole("Chart.save", "width", width, 1, 20000, "pixels across")
        data = self.svg.encode() if ending == "svg" else _core.rendered_chart(self.svg, ending, width)
        with open(file, "wb") as out:
            out.write(data)


def chart(*states, units: str = "en", patm=None, altitude=None, db_range=None, hr_max=None, arrows=(),
          data=None, zones=(), sequence=None) -> Chart:
    """The psychrometric chart for reports, from the modern engine: saturation, RH every
    10 %, wet-bulb, enthalpy and specific-volume lines, the DB grid and the HR axis, as
    ``hygro chart`` draws it.

    states: each "NAME=VALUE,NAME=VALUE[,label=TEXT]" (as hygro chart --point takes it) or
        a mapping such as {"DB": 30, "RH": 50, "label": "Outdoor"}; labelled S1, S2, ...
        unless given a label.
    units: "en" (F, lb/lb, Btu/lb, ft3/lb) or "si" (C, kg/kg, kJ/kg, m3/kg).
    patm: psia ("en") or kPa ("si"); default 1 atm. altitude: metres, for the title (and
        the standard atmosphere there when patm is not given).
    db_range: (MIN, MAX) dry bulbs; hr_max: the top of the HR axis. Left out, the units'
        usual range (20 to 120 F, -10 to 50 C, HR to 0.030) widened to hold the states.
    arrows: (FROM, TO[, LABEL]) processes between states, FROM and TO their index from 0.
    data: readings as a mapping of two property names to arrays, e.g. {"DB": db, "RH": rh},
        drawn as dots, or as shaded density where there are over 1000.
    zones: each "DB=MIN..MAX,RH=MIN..MAX[,label=TEXT]" or a mapping such as
        {"DB": (20, 26), "RH": (30, 60), "label": "Comfort"}.
    sequence: an air-handling unit's steps, the file hygro process --sequence runs (its
        path) or its content as a mapping: its states numbered 1, 2, ..., each step an
        arrow labelled by its kind; the chart takes its units and pressure (and states'
        arrows count on from its states).
    """
    units = _checked_choice("chart", "units", units, _UNITS)
    for argument, value in (("patm", patm), ("altitude", altitude), ("hr_max", hr_max)):
        if value is not None:
            _number("chart", argument, value)
    if patm is None and altitude is not None:
        patm = _core.pressure_at_altitude("ashrae", units, float(altitude))
    db_min = db_max = None
    if db_range is not None:
        db_min, db_max = (float(_number("chart", "db_range", v)) for v in db_range)
    typed_states = [_typed("chart", f"states[{i}]", s, _state_text) for i, s in enumerate(states)]
    typed_zones = [_typed("chart", f"zones[{i}]", z, _zone_text) for i, z in enumerate(zones)]
    joins = [(int(a[0]), int(a[1]), str(a[2]) if len(a) > 2 else "") for a in arrows]
    db = hr = np.empty(0)
    if data is not None:
        readings = state(units=units, patm=np.nan if patm is None else patm, engine="ashrae",
                         **{name: np.asarray(values, dtype=float) for name, values in dict(data).items()})
        solved = np.asarray(readings.status) == 0
        db, hr = np.asarray(readings["DB"])[solved], np.asarray(readings["HR"])[solved]
    sequence_text = ""
    if isinstance(sequence, Mapping):
        sequence_text = json.dumps(sequence)
    elif sequence is not None:
        with open(sequence, encoding="utf-8") as file:
            sequence_text = file.read()
    try:
        return Chart(_core.report_chart(units, None if patm is None else float(patm),
                                        None if altitude is None else float(altitude), db_min, db_max,
                                        None if hr_max is None else float(hr_max), typed_states, joins,
                                        db.ravel().tolist(), hr.ravel().tolist(), typed_zones, sequence_text))
    except ValueError as error:
        raise HygromapError(f"chart(): {error}") from None


def _typed(function, where, value, text_of):
    """A state or zone as the text hygro takes, from that text or from a mapping."""
    if isinstance(value, str):
        return value
    if isinstance(value, Mapping):
        return text_of(value)
    raise TypeError(f"{function}(): {where} must be a str or a mapping, not {type(value).__name__}")


def _state_text(given):
    label = given.get("label")
    items = [f"{name}={float(value)!r}" for name, value in given.items() if name != "label"]
    return ",".join(items + ([f"label={label}"] if label is not None else []))


def _zone_text(zone):
    bounds = {name: value for name, value in zone.items() if name != "label"}
    items = [f"{name}={'' if lo is None else float(lo)!r}..{'' if hi is None else float(hi)!r}"
             for name, (lo, hi) in bounds.items()]
    label = zone.get("label")
    return ",".join(items + ([f"label={label}"] if label is not None else []))


from . import process  # noqa: E402  (hygromap.process.mix(...) and the other air processes)
