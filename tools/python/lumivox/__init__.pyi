import os
from typing import Any, Iterable, Literal, Mapping, Sequence, TypedDict, Union

import numpy as np
import numpy.typing as npt

__version__: str

PathLike = Union[str, os.PathLike[str]]
Audio = Union[npt.NDArray[np.float32], npt.NDArray[np.float64]]
Number = Union[float, int, bool, np.number, np.bool_]
Value = Union[Number, str]
AutomationEntry = tuple[Number, str, Value]
Automation = Union[Iterable[AutomationEntry], Mapping[str, Iterable[tuple[Number, Value]]]]

class ParameterInfo(TypedDict):
    name: str
    kind: Literal["number", "switch", "choice"]
    min: float
    max: float
    default: float
    unit: str
    choices: list[str] | None

class Lumivox:
    """The LUMIVOX effect rack: a sound that numpy arrays run through."""

    parameters: Mapping[str, ParameterInfo]
    def __init__(self, preset: PathLike | None = None, **parameters: Value) -> None: ...
    @staticmethod
    def from_state(state: bytes, sample_rate: Number | None = None) -> Lumivox: ...
    def process(
        self,
        audio: Audio,
        sample_rate: Number | None = None,
        *,
        reset: bool = True,
        automation: Automation | None = None,
        bpm: Number = 120.0,
        transport: Literal["playing", "stopped", "none"] = "playing",
        block_size: int = 512,
        tail_seconds: Number = 0.0,
    ) -> Audio: ...
    __call__ = process
    def process_file(self, source: PathLike, target: PathLike, *, automation: Automation | None = None,
                     **settings: Any) -> dict[str, Any]: ...
    def reset(self) -> None: ...
    def insert(self, effect: str, index: int | None = None) -> None: ...
    def remove(self, effect: str) -> None: ...
    @property
    def effects(self) -> list[str]: ...
    @effects.setter
    def effects(self, ids: Sequence[str]) -> None: ...
    def randomize(self, effects: Sequence[str] | None = None, *, seed: int | None = None) -> None: ...
    def __getitem__(self, id: str) -> float: ...
    def __setitem__(self, id: str, value: Value) -> None: ...
    @property
    def latency_samples(self) -> int: ...
    @property
    def tail_seconds(self) -> float: ...
    @property
    def sample_rate(self) -> float: ...
    @property
    def state(self) -> bytes: ...
    def save_preset(self, path: PathLike) -> None: ...

def factory_presets() -> list[str]: ...
def read(path: PathLike) -> tuple[npt.NDArray[np.float32], float]: ...
def write(path: PathLike, audio: Audio, sample_rate: Number, *, format: Literal["wav", "aiff", "flac"] | None = None,
          bits: Literal[16, 24, 32] | None = None) -> None: ...

def render_files(
    inputs: Iterable[PathLike],
    out_dir: PathLike,
    preset: PathLike | None = None,
    client: Any = None,
    progress: bool = False,
    *,
    fx: str | Sequence[str] = ...,
    set: Mapping[str, Value] = ...,
    randomize: bool | str | Sequence[str] = ...,
    seed: int = ...,
    at: Iterable[AutomationEntry] = ...,
    automation: PathLike = ...,
    state_in: PathLike = ...,
    block_size: int = ...,
    max_block: int = ...,
    bpm: Number = ...,
    transport: Literal["playing", "stopped", "none"] = ...,
    ppq: Number = ...,
    tail_seconds: Number = ...,
    keep_latency: bool = ...,
    bypass: bool = ...,
    format: Literal["wav", "aiff", "flac"] = ...,
    bits: Literal[16, 24, 32] = ...,
    match_loudness: bool = ...,
) -> list[dict[str, Any]]: ...
