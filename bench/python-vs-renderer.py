#!/usr/bin/env python3
"""The Python module's speed against the renderer's, in one sitting.

usage: python-vs-renderer.py BIN_DIR PYTHON_DIR PERFORMANCE_MD COMMIT

- Python against C++: a sound rendered from 60 s of stereo audio at 48 kHz by lumivox-render
  (its processing time from --json: the processor's block calls alone) and by a call of
  lumivox.Lumivox (the whole call: the processor prepared, the arrays read and written). Nine
  rounds, the two back to back in each; the median of the rounds' ratios, which a machine's
  slow drifts cancel out of.
- A call's own cost: a call on 512 frames, where preparing the processor is most of the time.
- Two threads: two instances each rendering that audio, one after the other and then in two
  threads at once; the median of the rounds' ratios of the two wall times.
- Dask: lumivox.render_files over a LocalCluster of one worker process and of two, 16 files of
  10 s each; files and seconds of audio per second of wall time.

The table replaces the Python section of PERFORMANCE_MD, which `./lumivox bench --report` keeps."""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "perf"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tools", "python"))
import sections  # noqa: E402

RATE = 48000
ROUNDS = 9
SOUNDS = ["PLASTIC VOCAL", "NEON ORBIT", "Violet Cathedral"]
# Slower than this against the renderer's processing fails the check.
LIMIT = 1.05
MINIMUM_THREAD_SPEEDUP = 1.7


def signal(seconds, seed=1):
    rng = np.random.default_rng(seed)
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    chord = sum(0.12 * np.sin(2 * np.pi * f * t) for f in (110.0, 220.5, 331.0, 441.5))
    beat = np.exp(-((t % 0.5) * 30.0)) * rng.uniform(-0.5, 0.5, n)
    return np.stack([chord + beat, np.roll(chord, 7) + 0.8 * beat]).astype(np.float32)


def main():
    bin_dir, python_dir, performance_md, commit = sys.argv[1:5]
    sys.path.insert(0, python_dir)
    os.environ.update(LUMIVOX_BIN_DIR=bin_dir, LUMIVOX_PYTHON_DIR=python_dir)
    import lumivox
    from conftest import write_float_wav  # the tests' float WAV writer
    renderer = os.path.join(bin_dir, "lumivox-render")

    with tempfile.TemporaryDirectory(prefix="lumivox-python-bench-") as work:
        os.environ["HOME"] = os.path.join(work, "home")
        return measure(lumivox, write_float_wav, renderer, work, performance_md, commit)


def measure(lumivox, write_float_wav, renderer, work, performance_md, commit):
    audio = signal(60.0)
    source = os.path.join(work, "in.wav")
    write_float_wav(source, audio, RATE)

    rows = []
    slow = []
    for sound in SOUNDS:
        cpp, python = [], []
        for _ in range(ROUNDS):
            out = subprocess.run([renderer, "--preset", sound, "--json", source, os.path.join(work, "out.wav")],
                                 check=True, capture_output=True, text=True).stdout
            cpp.append(json.loads(out.splitlines()[-1])["processSeconds"])
            fx = lumivox.Lumivox(sound)
            start = time.perf_counter()
            fx(audio, RATE)
            python.append(time.perf_counter() - start)
        ratio = statistics.median(p / c for p, c in zip(python, cpp))
        rows.append(f"| {sound} | {statistics.median(cpp) * 1000:.0f} ms | {statistics.median(python) * 1000:.0f} ms "
                    f"| {(ratio - 1) * 100:+.1f}% |")
        if ratio > LIMIT:
            slow.append(f"{sound}: Python takes {ratio:.3f} times the renderer's processing")

    fx = lumivox.Lumivox(SOUNDS[0])
    short = np.ascontiguousarray(audio[:, :512])
    per_call = []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        fx(short, RATE)
        per_call.append(time.perf_counter() - start)

    # Two instances, one after the other, then in two threads.
    sound = SOUNDS[0]
    pair = [lumivox.Lumivox(sound), lumivox.Lumivox(sound)]
    sequential, parallel = [], []
    for _ in range(ROUNDS):
        start = time.perf_counter()
        for fx in pair:
            fx(audio, RATE)
        sequential.append(time.perf_counter() - start)
        threads = [threading.Thread(target=fx, args=(audio, RATE)) for fx in pair]
        start = time.perf_counter()
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        parallel.append(time.perf_counter() - start)
    speedup = statistics.median(s / p for s, p in zip(sequential, parallel))
    if speedup < MINIMUM_THREAD_SPEEDUP:
        slow.append(f"two threads give {speedup:.2f}x, below {MINIMUM_THREAD_SPEEDUP}x")

    # Dask workers.
    import distributed
    files = []
    for i in range(16):
        path = os.path.join(work, f"take{i:02d}.wav")
        write_float_wav(path, signal(10.0, seed=i), RATE)
        files.append(path)
    throughput = []
    for workers in (1, 2):
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True, host="127.0.0.1",
                                      dashboard_address=None, silence_logs=40) as cluster, distributed.Client(cluster) as client:
            lumivox.render_files(files[:2], os.path.join(work, "warm"), preset=sound, client=client)
            start = time.perf_counter()
            reports = lumivox.render_files(files, os.path.join(work, f"wet{workers}"), preset=sound, client=client)
            seconds = time.perf_counter() - start
        assert all("error" not in r for r in reports), reports
        throughput.append((workers, len(files) / seconds, 10.0 * len(files) / seconds))

    lines = ["## Python against the renderer", "",
             f"`bench/python-vs-renderer.py` on commit {commit} (`./lumivox bench --python`), one sitting on this "
             f"machine, Debian's Python {sys.version.split()[0]}. 60 s of stereo audio at 48 kHz; {ROUNDS} rounds, the two back to "
             "back in each: medians of the times, and the median of the rounds' ratios in the last column. "
             "The renderer's figure is its processing alone (`processSeconds` of `--json`: the processor's block calls); "
             "Python's is the whole call of `lumivox.Lumivox`: the processor prepared, the arrays read and written.",
             "", "| sound | lumivox-render | lumivox in Python | Python against C++ |", "|---|---|---|---|", *rows, "",
             f"A call's own cost, whatever its length (a call on 512 frames of {SOUNDS[0]}, most of it preparing a "
             f"processor, which the renderer's figure leaves out): {statistics.median(per_call) * 1000:.1f} ms.", "",
             f"Two instances of {sound}, each rendering the 60 s, in two threads at once: {speedup:.2f}x the speed of one "
             f"after the other (median of the rounds' ratios; medians {statistics.median(sequential) * 1000:.0f} ms against "
             f"{statistics.median(parallel) * 1000:.0f} ms; the machine has two cores).", "",
             f"`lumivox.render_files` over a Dask `LocalCluster` on loopback, 16 files of 10 s (stereo, 48 kHz, {sound}):", "",
             "| worker processes | files per second | seconds of audio per second |", "|---|---|---|",
             *[f"| {w} | {f:.1f} | {a:.0f} |" for w, f, a in throughput]]
    print(sections.write(performance_md, "python", lines))
    for problem in slow:
        print(f"python-vs-renderer: {problem}", file=sys.stderr)
    return 1 if slow else 0


if __name__ == "__main__":
    sys.exit(main())
