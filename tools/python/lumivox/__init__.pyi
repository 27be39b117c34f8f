import os
from typing import Any, Iterable, Literal, Mapping, Sequence, TypedDict, Union

import numpy as np
import numpy.typing as npt

__version__: str

PathLike = Union[str, os.PathLike[str]]
Audio = Union[npt.NDArray[np.float32], npt.NDArray[np.float64]]
AutomationEntry = tuple[float, str, Union[float, int, bool, str]]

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
    def __init__(self, preset: PathLike | None = None) -> None: ...
    @staticmethod
    def from_state(state: bytes, sample_rate: float | None = None) -> Lumivox: ...
    def process(
        self,
        audio: Audio,
        sample_rate: float | None = None,
        *,
        reset: bool = True,
        automation: Iterable[AutomationEntry] | None = None,
        bpm: float = 120.0,
        transport: Literal["playing", "stopped", "none"] = "playing",
        block_size: int = 512,
        tail_seconds: float = 0.0,
    ) -> Audio: ...
    __call__ = process
    def reset(self) -> None: ...
    def insert(self, effect: str) -> None: ...
    def remove(self, effect: str) -> None: ...
    @property
    def effects(self) -> list[str]: ...
    def __getitem__(self, id: str) -> float: ...
    def __setitem__(self, id: str, value: float | int | bool | str) -> None: ...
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

def render_files(
    inputs: Iterable[PathLike],
    out_dir: PathLike,
    preset: PathLike | None = None,
    client: Any = None,
    *,
    fx: str | Sequence[str] = ...,
    set: Mapping[str, float | int | bool | str] = ...,
    randomize: str | Sequence[str] = ...,
    at: Iterable[AutomationEntry] = ...,
    automation: PathLike = ...,
    state_in: PathLike = ...,
    block_size: int = ...,
    max_block: int = ...,
    bpm: float = ...,
    transport: Literal["playing", "stopped", "none"] = ...,
    ppq: float = ...,
    tail_seconds: float = ...,
    keep_latency: bool = ...,
    bypass: bool = ...,
    format: Literal["wav", "aiff", "flac"] = ...,
    bits: Literal[16, 24, 32] = ...,
    match_loudness: bool = ...,
) -> list[dict[str, Any]]: ...
