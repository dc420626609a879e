# Type stubs of import hygromap, for editors and type checkers.
from collections.abc import Iterable, Iterator, Mapping
from os import PathLike
from typing import Any, Literal, overload

import numpy as np
import numpy.typing as npt

__version__: str
STANDARD_ATMOSPHERE: float

Engine = Literal["ashrae", "calculator", "chart"]
Units = Literal["en", "si"]
_Number = float | int | np.number[Any]

class HygromapError(ValueError): ...
class HygromapWarning(UserWarning): ...

class State(Mapping[str, float]):
    """One solved state; attribute and mapping access by short name. Units: units="en" |
    units="si" for the modern and the calculator engine; the chart engine's are English
    only."""
    units: dict[str, str]
    patm: float
    given: tuple[str, str]
    engine: Engine
    # Modern engine (ashrae) and calculator engine
    DB: float
    """dry-bulb temperature: F | C"""
    WB: float
    """wet-bulb temperature: F | C"""
    RH: float
    """relative humidity: % | % (chart engine: a fraction, no unit)"""
    DP: float
    """dew-point temperature: F | C"""
    HR: float
    """humidity ratio: lb water/lb dry air | kg water/kg dry air"""
    SV: float
    """specific volume: ft3/lb dry air | m3/kg dry air"""
    EN: float
    """enthalpy: BTU/lb dry air | kJ/kg dry air"""
    PS: float
    """saturation vapour pressure: psi | Pa"""
    LH: float
    """latent heat: BTU/lb dry air | kJ/kg dry air"""
    PV: float
    """vapour pressure: psi | Pa (chart engine, ashrae: psia)"""
    # Modern engine (ashrae) only
    SH: float
    """specific humidity: lb/lb | kg/kg moist air"""
    AH: float
    """absolute humidity (vapour density): gr/ft³ | g/m³"""
    RHO: float
    """moist-air density: lb/ft³ | kg/m³"""
    MU: float
    """degree of saturation: % | %"""
    VPD: float
    """vapour-pressure deficit PS - PV: psi | kPa"""
    # Chart engine, English units only
    TDB: float
    """dry-bulb temperature: F"""
    TWB: float
    """wet-bulb temperature: F"""
    TDP: float
    """dew-point temperature: F"""
    PSDB: float
    """saturation pressure at the dry bulb: psia"""
    PSWB: float
    """saturation pressure at the wet bulb: psia"""
    H: float
    """enthalpy: BTU/lb dry air"""
    W: float
    """humidity ratio: lb water/lb dry air"""
    VOL: float
    """specific volume: ft3/lb dry air"""
    def __getitem__(self, name: str) -> float: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...

class States(Mapping[str, npt.NDArray[np.float32]]):
    """Solved arrays, the properties of State each an array in its units (float64 for the
    modern engine, float32 for the legacy ones); status 0 where solved, message the
    engine's text elsewhere."""
    units: dict[str, str]
    patm: Any
    given: tuple[str, str]
    engine: Engine
    status: npt.NDArray[np.uint8]
    message: npt.NDArray[np.object_]
    DB: npt.NDArray[np.float32]
    WB: npt.NDArray[np.float32]
    RH: npt.NDArray[np.float32]
    DP: npt.NDArray[np.float32]
    HR: npt.NDArray[np.float32]
    SV: npt.NDArray[np.float32]
    EN: npt.NDArray[np.float32]
    PS: npt.NDArray[np.float32]
    LH: npt.NDArray[np.float32]
    PV: npt.NDArray[np.float32]
    SH: npt.NDArray[np.float64]
    AH: npt.NDArray[np.float64]
    RHO: npt.NDArray[np.float64]
    MU: npt.NDArray[np.float64]
    VPD: npt.NDArray[np.float64]
    TDB: npt.NDArray[np.float32]
    TWB: npt.NDArray[np.float32]
    TDP: npt.NDArray[np.float32]
    PSDB: npt.NDArray[np.float32]
    PSWB: npt.NDArray[np.float32]
    H: npt.NDArray[np.float32]
    W: npt.NDArray[np.float32]
    VOL: npt.NDArray[np.float32]
    def __getitem__(self, name: str) -> npt.NDArray[np.float32]: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...

def properties(engine: Engine = "ashrae") -> list[tuple[str, str, str, str]]: ...
def pressure_at_altitude(metres: _Number, units: Units = "en", engine: Engine = "ashrae") -> float: ...
@overload
def state(*, units: Units = "en", patm: _Number | None = None, engine: Engine = "ashrae", threads: int = 0,
          **given: _Number) -> State:
    """Solves the state of two given properties, e.g. state(DB=75, WB=65); the properties
    and their units are State's. patm in psia (units="en") or kPa (units="si"): 0.725 to
    290 psia for the modern engine, 3.5 to 30 psia for the legacy ones; threads 0 (all
    cores) to 4096."""
@overload
def state(*, units: Units = "en", patm: npt.ArrayLike | None = None, engine: Engine = "ashrae", threads: int = 0,
          **given: npt.ArrayLike) -> States: ...
def si_chart_image(*, patm: _Number | None = None, scale: int = 1, **given: _Number) -> npt.NDArray[np.uint8]: ...
def si_chart(*, file: str | PathLike[str] | None = None, patm: _Number | None = None, scale: int = 1,
             **given: _Number) -> bytes: ...
def english_chart_image(states: Iterable[Mapping[str, _Number]] = (), *, patm: _Number | None = None,
                        scale: int = 1) -> npt.NDArray[np.uint8]: ...
def english_chart(states: Iterable[Mapping[str, _Number]] = (), *, file: str | PathLike[str] | None = None,
                  patm: _Number | None = None, scale: int = 1) -> bytes: ...

class Chart:
    """A psychrometric chart for reports: inline in Jupyter, saved as SVG, PNG or PDF."""
    svg: str
    def __init__(self, svg: str) -> None: ...
    def _repr_svg_(self) -> str: ...
    def png(self, width: int = 1754) -> bytes: ...
    def pdf(self) -> bytes: ...
    def save(self, file: str | PathLike[str], width: int = 1754) -> None: ...

def chart(*states: str | Mapping[str, _Number | str], units: Units = "en", patm: _Number | None = None,
          altitude: _Number | None = None, db_range: tuple[_Number, _Number] | None = None,
          hr_max: _Number | None = None, arrows: Iterable[tuple[int, int] | tuple[int, int, str]] = (),
          data: Mapping[str, npt.ArrayLike] | None = None,
          zones: Iterable[str | Mapping[str, tuple[_Number | None, _Number | None] | str]] = (),
          sequence: str | PathLike[str] | Mapping[str, object] | None = None) -> Chart:
    """The psychrometric chart for reports from the modern engine, as hygro chart draws it:
    states as "NAME=VALUE,NAME=VALUE[,label=TEXT]" or mappings, arrows between states by
    index, readings as a mapping of two properties to arrays, zones by DB and RH bounds, an
    air-handling unit's sequence (its file or its mapping) as numbered states and arrows."""
