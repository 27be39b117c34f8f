"""lumivox.render_files against lumivox-render --out-dir: the same files, byte for byte, on a
local process pool and on a real Dask cluster (a scheduler and two worker processes over
loopback), also when a worker dies in the middle of the run."""

import concurrent.futures
import filecmp
import multiprocessing
import os
import pickle
import shutil
import signal
import subprocess
import threading
import time
from pathlib import Path

import numpy as np
import pytest

import lumivox
from conftest import RENDERER, make_signal, read_float_wav, write_float_wav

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
    # numpy's numbers as well as Python's.
    reports = lumivox.render_files(inputs, got, preset=PRESET, fx=["formant", "delay"], set={"delayMix": np.float32(35)},
                                   at=[(np.float64(0.5), "delayOn", np.bool_(False))], tail_seconds=0.5, format="flac",
                                   bits=np.int64(16))
    assert_same_files(inputs, got, expected)
    assert [r["input"] for r in reports] == inputs
    assert all(r["output"] == str(got / (os.path.basename(i)[:-4] + ".flac")) for r, i in zip(reports, inputs))
    assert all("error" not in r and r["latencySamples"] > 0 for r in reports)


def test_settings_the_renderer_refuses_raise_before_anything_renders(tmp_path):
    inputs = make_inputs(tmp_path / "in", 2)
    out = tmp_path / "wet"
    for settings, words in [({"bpm": 0}, "--bpm"), ({"set": {"nope": 1}}, "nope"), ({"format": "mp3"}, "mp3"),
                            ({"block_size": 0}, "--block"), ({"preset": "NO SUCH SOUND"}, "NO SUCH SOUND"),
                            ({"set": {"delayMix": 101}}, "from 0 to 100"), ({"set": {"delayOn": 0.5}}, "switch"),
                            ({"at": [(0.5, "delayMix", -1)]}, "from 0 to 100"), ({"at": [(0.5, "nope", 1)]}, "nope"),
                            ({"seed": 3}, "randomize")]:
        with pytest.raises(ValueError, match=words):
            lumivox.render_files(inputs, out, **settings)
    with pytest.raises(TypeError, match="speed"):
        lumivox.render_files(inputs, out, speed=2)
    with pytest.raises(ValueError, match="both be written"):
        lumivox.render_files([inputs[0], inputs[0]], out)
    assert not out.exists()


def test_a_file_shorter_than_its_header_is_rendered_with_the_warning_in_its_report(tmp_path):
    inputs = make_inputs(tmp_path / "in", 2)
    cut = tmp_path / "in" / "take 01.wav"
    cut.write_bytes(cut.read_bytes()[:-4000])
    reports = lumivox.render_files(inputs, tmp_path / "wet", preset=PRESET)
    assert reports[0]["warnings"] == []
    assert len(reports[1]["warnings"]) == 1 and "take 01.wav" in reports[1]["warnings"][0]
    assert "error" not in reports[1]


def test_two_runs_into_one_folder_at_once_both_finish_whole(tmp_path):
    inputs = make_inputs(tmp_path / "in", 8)
    expected = renderer_out_dir(tmp_path, inputs, "--preset", PRESET)
    got = tmp_path / "wet"
    results = [None, None]

    def run(i):
        results[i] = lumivox.render_files(inputs[i::2], got, preset=PRESET)

    threads = [threading.Thread(target=run, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all("error" not in r for reports in results for r in reports)
    assert_same_files(inputs, got, expected)


def pool_workers():
    """The spawned worker processes of this process's local pool."""
    workers = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read()
        except (OSError, IndexError, ValueError):
            continue
        if parent == os.getpid() and b"spawn_main" in command:
            workers.append(int(pid))
    return workers


def test_a_local_worker_killed_in_the_middle_costs_only_a_new_try(tmp_path):
    inputs = make_inputs(tmp_path / "in", 12, seconds=6.0)
    expected = renderer_out_dir(tmp_path, inputs, "--preset", PRESET, "--tail", "1")
    got = tmp_path / "wet"

    def finished():
        return [n for n in os.listdir(got) if not n.startswith(".")] if got.exists() else []

    # The workers are frozen while one of them is killed, so the kill lands with files still to
    # render however the machine schedules them; a run that ends before that is run again.
    for _ in range(5):
        shutil.rmtree(got, ignore_errors=True)
        result = {}
        run = threading.Thread(target=lambda: result.update(
            reports=lumivox.render_files(inputs, got, preset=PRESET, tail_seconds=1.0)))
        run.start()
        while run.is_alive() and not (finished() and pool_workers()):
            time.sleep(0.01)
        workers = pool_workers()
        for pid in workers:
            os.kill(pid, signal.SIGSTOP)
        done_at_kill = len(finished())
        if run.is_alive() and workers and done_at_kill < len(inputs):
            os.kill(workers[0], signal.SIGKILL)
        for pid in workers:
            os.kill(pid, signal.SIGCONT)
        run.join(timeout=300)
        assert not run.is_alive()
        if workers and done_at_kill < len(inputs):
            break
    assert 1 <= done_at_kill < len(inputs), "the worker died in the middle of the run"
    assert all("error" not in r for r in result["reports"])
    assert_same_files(inputs, got, expected)


def test_a_seeded_random_run_repeats_and_keeps_each_files_sound(tmp_path):
    inputs = make_inputs(tmp_path / "in", 3)
    runs = []
    for name in ("first", "again"):
        reports = lumivox.render_files(inputs, tmp_path / name, preset="NEON ORBIT", randomize=True, seed=40)
        runs.append(reports)
    assert [r["seed"] for r in runs[0]] == [40, 41, 42]
    for first, again in zip(*runs):
        assert filecmp.cmp(first["output"], again["output"], shallow=False)
    sounds = [Path(r["preset"]).read_bytes() for r in runs[0]]
    assert len(set(sounds)) == 3, "each file its own sound"
    # The preset beside a file renders it again.
    for report in runs[0]:
        again = tmp_path / "from-preset.wav"
        subprocess.run([RENDERER, "--preset", report["preset"], report["input"], str(again)], check=True,
                       capture_output=True)
        np.testing.assert_array_equal(read_float_wav(again)[0], read_float_wav(report["output"])[0])
    unseeded = lumivox.render_files(inputs[:1], tmp_path / "unseeded", randomize=["delay"])
    assert isinstance(unseeded[0]["seed"], int) and os.path.exists(unseeded[0]["preset"])


def test_progress_is_shown_when_asked_for(tmp_path, capsys):
    inputs = make_inputs(tmp_path / "in", 2)
    lumivox.render_files(inputs, tmp_path / "quiet")
    assert capsys.readouterr().err == ""
    lumivox.render_files(inputs, tmp_path / "shown", progress=True)
    assert "2/2" in capsys.readouterr().err


def render_on_a_worker(audio):
    import lumivox as on_the_worker
    return on_the_worker.Lumivox("NEON ORBIT")(audio, RATE)


def test_an_array_sent_to_a_process_pool_renders_as_at_home():
    audio = make_signal(rate=RATE)
    with concurrent.futures.ProcessPoolExecutor(1, mp_context=multiprocessing.get_context("spawn")) as pool:
        there = pool.submit(render_on_a_worker, audio).result()
    np.testing.assert_array_equal(there, render_on_a_worker(pickle.loads(pickle.dumps(audio))))
    np.testing.assert_array_equal(there, render_on_a_worker(audio))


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


def test_an_array_sent_to_a_cluster_renders_as_at_home(cluster):
    audio = make_signal(rate=RATE)
    there = cluster.submit(render_on_a_worker, audio, pure=False).result()
    np.testing.assert_array_equal(there, render_on_a_worker(audio))
