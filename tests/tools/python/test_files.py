"""lumivox.render_files against lumivox-render --out-dir: the same files, byte for byte, on a
local process pool and on a real Dask cluster (a scheduler and two worker processes over
loopback), also when a worker dies in the middle of the run."""

import filecmp
import os
import signal
import subprocess
import threading
import time

import pytest

import lumivox
from conftest import RENDERER, make_signal, write_float_wav

RATE = 44100
PRESET = "PLASTIC VOCAL"


def make_inputs(folder, count, seconds=2.0):
    folder.mkdir()
    paths = []
    for i in range(count):
        path = folder / f"take {i:02d}.wav"
        write_float_wav(path, make_signal(channels=1 + i % 2, seconds=seconds, rate=RATE, seed=i), RATE)
        paths.append(str(path))
    return paths


def renderer_out_dir(tmp_path, inputs, *args):
    folder = tmp_path / "by-the-renderer"
    subprocess.run([RENDERER, *args, "--out-dir", str(folder), *inputs], check=True, capture_output=True)
    return folder


def assert_same_files(inputs, got, expected):
    names = sorted(os.listdir(expected))
    assert sorted(os.listdir(got)) == names, "no file missing, none extra, no staging left"
    for name in names:
        assert filecmp.cmp(got / name, expected / name, shallow=False), name


def test_a_local_pool_writes_what_the_renderer_writes(tmp_path):
    inputs = make_inputs(tmp_path / "in", 6)
    expected = renderer_out_dir(tmp_path, inputs, "--preset", PRESET, "--fx", "formant,delay", "--set", "delayMix=35",
                                "--at", "0.5:delayOn=0", "--tail", "0.5", "--format", "flac", "--bits", "16")
    got = tmp_path / "wet"
    reports = lumivox.render_files(inputs, got, preset=PRESET, fx=["formant", "delay"], set={"delayMix": 35.0},
                                   at=[(0.5, "delayOn", 0)], tail_seconds=0.5, format="flac", bits=16)
    assert_same_files(inputs, got, expected)
    assert [r["input"] for r in reports] == inputs
    assert all(r["output"] == str(got / (os.path.basename(i)[:-4] + ".flac")) for r, i in zip(reports, inputs))
    assert all("error" not in r and r["latencySamples"] > 0 for r in reports)


def test_settings_the_renderer_refuses_raise_before_anything_renders(tmp_path):
    inputs = make_inputs(tmp_path / "in", 2)
    out = tmp_path / "wet"
    for settings, words in [({"bpm": 0}, "--bpm"), ({"set": {"nope": 1}}, "nope"), ({"format": "mp3"}, "mp3"),
                            ({"block_size": 0}, "--block")]:
        with pytest.raises(ValueError, match=words):
            lumivox.render_files(inputs, out, **settings)
    with pytest.raises(TypeError, match="speed"):
        lumivox.render_files(inputs, out, speed=2)
    with pytest.raises(ValueError, match="both be written"):
        lumivox.render_files([inputs[0], inputs[0]], out)
    assert not out.exists()


@pytest.fixture(scope="module")
def cluster():
    distributed = pytest.importorskip("distributed")
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=None, silence_logs=40) as local:
        with distributed.Client(local) as client:
            yield client


def test_a_cluster_writes_what_the_renderer_writes_and_reports_a_bad_file(tmp_path, cluster):
    inputs = make_inputs(tmp_path / "in", 20)
    expected = renderer_out_dir(tmp_path, inputs, "--preset", PRESET)
    broken = tmp_path / "in" / "broken.wav"
    broken.write_bytes(b"RIFF\x10\x00\x00\x00WAVEjunk")

    got = tmp_path / "wet"
    reports = lumivox.render_files(inputs + [str(broken)], got, preset=PRESET, client=cluster)
    assert "error" in reports[-1] and "broken.wav" in reports[-1]["error"]
    assert all("error" not in r for r in reports[:-1])
    assert_same_files(inputs, got, expected)


def test_a_worker_killed_in_the_middle_leaves_every_file_whole(tmp_path, cluster):
    inputs = make_inputs(tmp_path / "in", 20, seconds=8.0)
    expected = renderer_out_dir(tmp_path, inputs, "--preset", PRESET, "--tail", "1")
    got = tmp_path / "wet"
    result = {}
    run = threading.Thread(target=lambda: result.update(
        reports=lumivox.render_files(inputs, got, preset=PRESET, tail_seconds=1.0, client=cluster)))
    run.start()

    # Once the first files are in, one worker process dies without a word.
    def finished():
        return [n for n in os.listdir(got) if not n.startswith(".")] if got.exists() else []
    deadline = time.monotonic() + 120
    while len(finished()) < 2 and time.monotonic() < deadline:
        time.sleep(0.01)
    done_at_kill = len(finished())
    pids = cluster.run(os.getpid)
    os.kill(next(iter(pids.values())), signal.SIGKILL)

    run.join(timeout=300)
    assert not run.is_alive()
    assert 2 <= done_at_kill < len(inputs), "the worker died in the middle of the run"
    assert all("error" not in r for r in result["reports"])
    assert_same_files(inputs, got, expected)
