"""The Python examples of the manual's chapter "Python and datasets" and of the README, each
run as written, as a script of its own, in a folder holding the files they name."""

import os
import re
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import make_signal, write_float_wav

ROOT = Path(__file__).resolve().parents[3]
BLOCK = re.compile(r"^```python\n(.*?)^```", re.S | re.M)


def examples():
    manual = (ROOT / "docs" / "manual.md").read_text()
    chapter = manual[manual.index("## Python and datasets"):]
    chapter = chapter[:chapter.index("\n## ", 1)]
    found = [(f"manual-{i + 1}", code) for i, code in enumerate(BLOCK.findall(chapter))]
    found += [(f"README-{i + 1}", code) for i, code in enumerate(BLOCK.findall((ROOT / "README.md").read_text()))]
    return found


def test_the_chapter_has_its_examples():
    assert len([name for name, _ in examples() if name.startswith("manual")]) >= 6


@pytest.mark.parametrize("name, code", examples(), ids=[name for name, _ in examples()])
def test_the_example_runs_as_written(name, code, tmp_path, temporary_home):
    write_float_wav(tmp_path / "take.wav", make_signal(seconds=2.0), 48000)
    (tmp_path / "clips").mkdir()
    for i in range(4):
        write_float_wav(tmp_path / "clips" / f"clip {i}.wav", make_signal(channels=1 + i % 2, seconds=1.0, seed=i), 48000)
    (tmp_path / "example.py").write_text(code)
    environment = dict(os.environ, PYTHONPATH=os.environ["LUMIVOX_PYTHON_DIR"])
    run = subprocess.run([sys.executable, "example.py"], cwd=tmp_path, env=environment, capture_output=True,
                         text=True, timeout=300)
    assert run.returncode == 0, f"{name}:\n{code}\n{run.stderr[-3000:]}"
