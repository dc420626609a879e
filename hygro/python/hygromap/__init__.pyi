# Type stubs of import hygromap, for editors and type checkers.
from collections.abc import Iterable, Iterator, Mapping
from os import PathLike
from typing import Any, Literal, overload

import numpy as np
import numpy.typing as npt

__version__: str
STANDARD_ATMOSPHERE: float

Engine = Literal["calculator", "chart"]
Units = Literal["en", "si"]
_Number = float | int | np.number[Any]

class HygromapError(ValueError): ...

class State(Mapping[str, float]):
    """One solved state; attribute and mapping access by short name."""
    units: dict[str, str]
    patm: float
    given: tuple[str, str]
    engine: Engine
    # Calculator engine
    DB: float
    WB: float
    RH: float
    DP: float
    HR: float
    SV: float
    EN: float
    PS: float
    LH: float
    PV: float
    # Chart engine
    TDB: float
    TWB: float
    TDP: float
    PSDB: float
    PSWB: float
    H: float
    W: float
    VOL: float
    def __getitem__(self, name: str) -> float: ...
    def __iter__(self) -> Iterator[str]: ...
    def __len__(self) -> int: ...

class States(Mapping[str, npt.NDArray[np.float32]]):
    """Solved arrays; status 0 where solved, message the engine's text elsewhere."""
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

def properties(engine: Engine = "calculator") -> list[tuple[str, str, str, str]]: ...
def pressure_at_altitude(metres: _Number) -> float: ...
@overload
def state(*, units: Units = "en", patm: _Number | None = None, engine: Engine = "calculator", threads: int = 0,
          **given: _Number) -> State: ...
@overload
def state(*, units: Units = "en", patm: npt.ArrayLike | None = None, engine: Engine = "calculator", threads: int = 0,
          **given: npt.ArrayLike) -> States: ...
def si_chart_image(*, patm: _Number | None = None, scale: int = 1, **given: _Number) -> npt.NDArray[np.uint8]: ...
def si_chart(*, file: str | PathLike[str] | None = None, patm: _Number | None = None, scale: int = 1,
             **given: _Number) -> bytes: ...
def english_chart_image(states: Iterable[Mapping[str, _Number]] = (), *, patm: _Number | None = None,
                        scale: int = 1) -> npt.NDArray[np.uint8]: ...
def english_chart(states: Iterable[Mapping[str, _Number]] = (), *, file: str | PathLike[str] | None = None,
                  patm: _Number | None = None, scale: int = 1) -> bytes: ...
