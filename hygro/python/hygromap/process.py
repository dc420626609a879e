"""Air processes by mass and energy balance on the engine's states.

    >>> from hygromap import process
    >>> r = process.coil({"DB": 30, "RH": 50, "flow": 2.0}, adp=10, bypass=0.1, units="si")
    >>> round(r["out"]["DB"], 3), r["units"]["heat"]
    (12.0, 'kW')

A stream is a mapping of two properties and its flow: ``{"DB": 30, "RH": 50, "flow": 2.0}``
(the moist air's volume flow at its state, m3/s with ``units="si"``, cfm in English units)
or ``"mass_flow"`` for the dry air (kg/s, lb/h). Heat is in kW (Btu/h), water in kg/h
(lb/h), water enthalpy in kJ/kg (Btu/lb).

Each function gives a dict: ``process``, ``in`` (the entering states), ``out`` (the
leaving state; ``exhaust`` too for recover), ``dry_air_flow``, ``sensible``, ``latent``,
``total``, ``water``, ``water_enthalpy``, ``heat``, ``shr`` and ``units``, each state a dict
of the engine's properties and ``patm``. Heat and water added to the air count positive:
total = ma (h2 - h1); sensible = ma (h(t2, Wlow) - h(t1, Wlow)), Wlow the lower of the two
humidity ratios; latent = total - sensible; water = ma (W2 - W1); heat = total - water hw,
what the heater or coil exchanges, condensate leaving at the leaving dry bulb
(hw = 4.186 t kJ/kg); shr = sensible / total (None where the total is zero).

Numbers give one result, or raise HygromapError with what cannot hold. NumPy arrays
anywhere (scalars broadcast) give every number of the result as an array of their shape,
with ``done`` and ``message`` per element in place of the exception.
"""

from __future__ import annotations

import numbers

import numpy as np

from . import HygromapError
from . import _hygromap as _core

__all__ = ["mix", "heat", "cool", "coil", "humidify", "supply", "recover", "sequence"]

_LOADS = ("dry_air_flow", "sensible", "latent", "total", "water", "water_enthalpy", "heat", "shr")


def mix(*streams, units: str = "en", patm=None, engine: str | None = None) -> dict:
    """Two or more streams mixed adiabatically: ``mix({"DB": 95, "RH": 40, "flow": 3000}, ...)``."""
    return _run("mix", streams, {}, units, patm, engine)


def heat(stream, *, to=None, rate=None, units: str = "en", patm=None, engine: str | None = None) -> dict:
    """Sensible heating or cooling: ``to={"DB": 30}`` (or WB, RH, EN, SV) or a heat ``rate``."""
    return _run("heat", [stream], {**_to(to, 1), "rate": rate}, units, patm, engine)


def cool(stream, *, to, units: str = "en", patm=None, engine: str | None = None) -> dict:
    """Cooling and dehumidifying to the leaving state ``to={"DB": 10, "RH": 100}``."""
    return _run("cool", [stream], _to(to, 2), units, patm, engine)


def coil(stream, *, adp, bypass=None, leaving_db=None, units: str = "en", patm=None, engine: str | None = None) -> dict:
    """A wet coil by its apparatus dew point with a bypass factor (0 to 1) or a leaving DB."""
    return _run("coil", [stream], {"adp": adp, "bypass": bypass, "leaving_db": leaving_db}, units, patm, engine)


def humidify(stream, *, steam=None, adiabatic=None, to=None, water=None, units: str = "en", patm=None,
             engine: str | None = None) -> dict:
    """Steam (``steam=True`` at 100 C or 212 F, or its temperature) or water (``adiabatic=True``
    at the wet bulb, or its temperature), to a leaving RH, HR, DP, WB, DB or EN
    (``to={"RH": 50}``) or by a ``water`` rate."""
    if (steam is None) == (adiabatic is None):
        raise TypeError("humidify() takes steam= or adiabatic=")
    medium = steam if steam is not None else adiabatic
    temperature = None if medium is True else medium
    options = {**_to(to, 1), "water": water, "water_temperature": temperature, "steam": steam is not None}
    return _run("humidify", [stream], options, units, patm, engine)


def supply(room, *, sensible, latent=0.0, supply_db=None, units: str = "en", patm=None,
           engine: str | None = None) -> dict:
    """The supply state for a room (two properties; a "flow" or "mass_flow" of supply air
    in place of ``supply_db``) with its sensible and latent gains."""
    options = {"sensible": sensible, "latent": latent, "supply_db": supply_db,
               "flow": 1.0 if ("flow" in room or "mass_flow" in room) else None}
    return _run("supply", [room], options, units, patm, engine, flow_needed=False)


def recover(supply_stream, exhaust_stream, *, effectiveness, enthalpy: bool = False, units: str = "en", patm=None,
            engine: str | None = None) -> dict:
    """A sensible (or ``enthalpy=True``) wheel between two streams by its effectiveness."""
    return _run("recover", [supply_stream, exhaust_stream], {"effectiveness": effectiveness, "enthalpy": enthalpy},
                units, patm, engine)


def sequence(file, *, engine: str | None = None) -> list:
    """An air-handling unit's steps from a JSON file (a path, or its text when it starts
    with "{"; see hygro --help): a list of results, one a step, each with its ``process``."""
    text = file if isinstance(file, str) and file.lstrip().startswith("{") else open(file, encoding="utf-8").read()
    engine = _engine(engine)
    done, message, units, kinds, steps = _core.sequence(text, engine)
    if not done:
        raise HygromapError(f"sequence(): {message}")
    return [_result(kind, engine, units, step) for kind, step in zip(kinds, steps)]


def _engine(engine):
    return _core.default_engine() if engine is None else engine


def _to(to, count):
    if to is None:
        return {}
    if not hasattr(to, "items") or len(to) != count:
        raise TypeError(f"to= takes {'one property' if count == 1 else 'two properties'}, e.g. "
                        f"{{'DB': 30}}" + ("" if count == 1 else " with a second"))
    options = {}
    for k, (name, value) in enumerate(to.items()):
        options[f"to{k + 1 if k else ''}"] = name
        options[f"to{k + 1 if k else ''}_value"] = value
    return options


def _split(function, stream, flow_needed):
    """A stream's two properties (name, value) and its flow (mass?, value)."""
    if not hasattr(stream, "items"):
        raise TypeError(f"{function}(): a stream is a mapping such as {{'DB': 30, 'RH': 50, 'flow': 2.0}}")
    flows = [k for k in ("flow", "mass_flow") if k in stream]
    given = [(k, v) for k, v in stream.items() if k not in ("flow", "mass_flow")]
    if len(given) != 2 or len(flows) > 1 or (flow_needed and not flows):
        raise TypeError(f"{function}(): a stream takes two properties and a flow or mass_flow, got {list(stream)}")
    mass = flows == ["mass_flow"]
    return given, mass, (stream[flows[0]] if flows else 0.0)


def _run(function, streams, options, units, patm, engine, flow_needed=True):
    engine = _engine(engine)
    if units not in ("en", "si"):
        raise ValueError(f"{function}(): units must be one of en, si, not {units!r}")
    parts = [_split(function, s, flow_needed) for s in streams]
    for key in ("to", "to2"):
        if key in options:
            options[key] = _position(function, engine, options[key])
    # Every number that may be an array, broadcast together.
    leaves = {"patm": np.nan if patm is None else patm}
    for i, (given, _, flow) in enumerate(parts):
        leaves[f"flow{i}"] = flow
        for j, (_, value) in enumerate(given):
            leaves[f"v{i}_{j}"] = value
    for key, value in options.items():
        if isinstance(value, numbers.Number) and not isinstance(value, bool) or isinstance(value, np.ndarray):
            if key not in ("to", "to2"):
                leaves[key] = value
    positions = [[_position(function, engine, name) for name, _ in given] for given, _, _ in parts]
    if all(np.ndim(v) == 0 for v in leaves.values()):
        return _one(function, engine, units, parts, positions, options, leaves)
    arrays = np.broadcast_arrays(*[np.asarray(v, dtype=float) for v in leaves.values()])
    keys = list(leaves)
    results = []
    for index in np.ndindex(arrays[0].shape):
        element = {k: float(a[index]) for k, a in zip(keys, arrays)}
        try:
            results.append(_one(function, engine, units, parts, positions, options, element))
        except HygromapError as error:
            results.append(str(error))
    return _gathered(function, arrays[0].shape, results)


def _position(function, engine, name):
    position = _core.find(engine, name)
    if position is None:
        raise HygromapError(f"{function}(): no property {name} in the {engine} engine")
    return position


def _one(function, engine, units, parts, positions, options, leaves):
    streams = []
    for i, (_, mass, _) in enumerate(parts):
        (a, b) = positions[i]
        streams.append((a, leaves[f"v{i}_0"], b, leaves[f"v{i}_1"], mass, leaves[f"flow{i}"]))
    numbers_ = {k: (leaves[k] if k in leaves else v) for k, v in options.items()}
    outcome = _core.process(function, engine, units, leaves["patm"], streams, numbers_)
    if not outcome[0]:
        raise HygromapError(f"{function}(): {outcome[1]}")
    return _result(function, engine, units, outcome)


def _state(engine, units, state):
    values, patm = state
    named = {p[0]: v for p, v in zip(_core.properties(engine), values)}
    named["patm"] = patm
    return named


def _result(kind, engine, units, outcome):
    _, _, ins, _, out, exhaust, loads = outcome
    result = {"process": kind, "engine": engine, "in": [_state(engine, units, s) for s in ins],
              "out": _state(engine, units, out)}
    if exhaust is not None:
        result["exhaust"] = _state(engine, units, exhaust)
    result.update(loads)
    u = _core.process_units(units)
    result["units"] = {"dry_air_flow": u["mass_flow"], "sensible": u["heat"], "latent": u["heat"],
                       "total": u["heat"], "water": u["water"], "water_enthalpy": u["water_enthalpy"],
                       "heat": u["heat"], "shr": ""}
    for name, _, english, si in _core.properties(engine):
        result["units"][name] = si if units == "si" else english
    return result


def _gathered(function, shape, results):
    """Per-element results as one result of arrays, NaN where an element was refused."""
    template = next((r for r in results if isinstance(r, dict)), None)
    done = np.array([isinstance(r, dict) for r in results]).reshape(shape)
    message = np.array(["" if isinstance(r, dict) else r for r in results], dtype=object).reshape(shape)
    if template is None:
        return {"process": function, "done": done, "message": message}

    def column(get):
        return np.array([get(r) if isinstance(r, dict) else np.nan for r in results], dtype=float).reshape(shape)

    def states(pick):
        return {name: column(lambda r, n=name: pick(r)[n]) for name in pick(template)}

    gathered = {"process": function, "engine": template["engine"], "done": done, "message": message,
                "in": [states(lambda r, i=i: r["in"][i]) for i in range(len(template["in"]))],
                "out": states(lambda r: r["out"]), "units": template["units"]}
    if "exhaust" in template:
        gathered["exhaust"] = states(lambda r: r["exhaust"])
    for key in _LOADS:
        gathered[key] = column(lambda r, k=key: np.nan if r[k] is None else r[k])
    return gathered
