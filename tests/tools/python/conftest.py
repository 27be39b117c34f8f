"""Shared fixtures of the Python module's tests: the built module and renderer, a temporary
home for every test, and test signals written as float WAV files."""

import os
import struct
import subprocess
import sys

import numpy as np
import pytest

BIN_DIR = os.environ["LUMIVOX_BIN_DIR"]
RENDERER = os.path.join(BIN_DIR, "lumivox-render")
sys.path.insert(0, os.environ["LUMIVOX_PYTHON_DIR"])


@pytest.fixture(autouse=True)
def temporary_home(tmp_path, monkeypatch):
    """No test reads or writes the user's own folders (user presets live under the home)."""
    home = tmp_path / "home"
    home.mkdir()
    monkeypatch.setenv("HOME", str(home))
    monkeypatch.setenv("XDG_CONFIG_HOME", str(home / ".config"))
    monkeypatch.setenv("XDG_DATA_HOME", str(home / ".local" / "share"))
    return home


def make_signal(channels=2, seconds=2.0, rate=48000, seed=1):
    """Drums-like material: decaying noise bursts on the beat over a chord of sines."""
    rng = np.random.default_rng(seed)
    n = int(seconds * rate)
    t = np.arange(n) / rate
    chord = sum(0.12 * np.sin(2 * np.pi * f * t) for f in (110.0, 220.5, 331.0, 441.5))
    beat = np.exp(-((t % 0.5) * 30.0)) * rng.uniform(-0.5, 0.5, n)
    left = chord + beat
    if channels == 1:
        return left.astype(np.float32)[np.newaxis, :]
    right = np.roll(chord, 7) + 0.8 * beat
    return np.stack([left, right]).astype(np.float32)


def write_float_wav(path, audio, rate):
    """(channels, frames) as a 32-bit float WAV, as the renderer reads and writes them."""
    audio = np.asarray(audio, dtype=np.float32)
    channels, frames = audio.shape
    data = audio.T.astype("<f4").tobytes()
    fmt = struct.pack("<HHIIHH", 3, channels, int(rate), int(rate) * channels * 4, channels * 4, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(data)) + data)


def read_float_wav(path):
    """A 32-bit float WAV as (channels, frames), and its rate."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:4] == b"RIFF" and data[8:12] == b"WAVE", path
    pos, channels, rate, samples = 12, None, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            _, channels, rate = struct.unpack_from("<HHI", body)
        elif tag == b"data":
            samples = np.frombuffer(body, dtype="<f4")
        pos += 8 + size + (size & 1)
    return samples.reshape(-1, channels).T.copy(), rate


def render(args, audio, rate, tmp_path, name="reference"):
    """What lumivox-render writes for audio with these options, as (channels, frames)."""
    source, target = tmp_path / f"{name}-in.wav", tmp_path / f"{name}-out.wav"
    write_float_wav(source, audio, rate)
    subprocess.run([RENDERER, *args, str(source), str(target)], check=True, capture_output=True)
    return read_float_wav(target)[0]
