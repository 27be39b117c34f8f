#!/usr/bin/python3
"""Measures an LV2 client's output against lumivox-render's.

  same-sound.py OUTPUT REFERENCE LATENCY LIMIT WHAT
      The client's output is the reference delayed by the plug-in's LATENCY (clients do not
      compensate it); fails when any sample differs by more than LIMIT.
  same-sound.py level OUTPUT REFERENCE SECONDS WHAT
      For a client whose start is not sample-exact (an audio server): at least SECONDS of
      sound in OUTPUT, at the reference's RMS level within 0.25 dB.
  same-sound.py level-from-onset OUTPUT REFERENCE SECONDS WHAT
      For a recording that starts with silence of its own: both files from their first sound,
      at least SECONDS of it, at one RMS level within 0.25 dB over their common length.
Exit status 1 when the check fails, 2 on bad input.
"""
import subprocess
import sys

import numpy as np


def read(path):
    channels = int(subprocess.run(["soxi", "-c", path], capture_output=True, text=True, check=True).stdout)
    rate = int(float(subprocess.run(["soxi", "-r", path], capture_output=True, text=True, check=True).stdout))
    data = subprocess.run(["sox", path, "-t", "f32", "-"], capture_output=True, check=True).stdout
    return rate, np.frombuffer(data, "<f4").reshape(-1, channels)


def db(x):
    return 20.0 * np.log10(max(float(x), 1e-12))


def same(output, reference, latency, limit, what):
    _, out = read(output)
    _, ref = read(reference)
    latency = int(latency)
    n = min(len(out) - latency, len(ref))
    if out.shape[1] != ref.shape[1] or n < len(ref) - latency - 1:
        print(f"FAIL {what}: {out.shape} against {ref.shape}")
        return 1
    peak = float(np.max(np.abs(out[latency:latency + n] - ref[:n])))
    verdict = "PASS" if peak <= float(limit) else "FAIL"
    print(f"{verdict} {what}: largest difference {peak:.3g} ({db(peak):.1f} dBFS), limit {float(limit):.3g}, "
          f"reference peak {float(np.max(np.abs(ref))):.3f}")
    return 0 if verdict == "PASS" else 1


def level(output, reference, seconds, what):
    rate, out = read(output)
    _, ref = read(reference)
    loud = np.max(np.abs(out), axis=1) > 1e-4
    active = out[loud]
    wanted = float(seconds) * rate
    got, expected = np.sqrt(np.mean(active ** 2)) if len(active) else 0.0, np.sqrt(np.mean(ref ** 2))
    ok = len(active) >= wanted and abs(db(got) - db(expected)) <= 0.25
    print(f"{'PASS' if ok else 'FAIL'} {what}: {len(active) / rate:.2f} s of sound at RMS {db(got):.2f} dBFS, "
          f"the reference's {db(expected):.2f} dBFS")
    return 0 if ok else 1


def from_onset(samples):
    loud = np.flatnonzero(np.max(np.abs(samples), axis=1) > 1e-4)
    return samples[loud[0]:] if len(loud) else samples[:0]


def level_from_onset(output, reference, seconds, what):
    rate, out = read(output)
    _, ref = read(reference)
    out, ref = from_onset(out), from_onset(ref)
    n = min(len(out), len(ref))
    got, expected = (np.sqrt(np.mean(x[:n] ** 2)) if n else 0.0 for x in (out, ref))
    ok = n >= float(seconds) * rate and abs(db(got) - db(expected)) <= 0.25
    print(f"{'PASS' if ok else 'FAIL'} {what}: {n / rate:.2f} s from the first sound, at RMS {db(got):.2f} dBFS, "
          f"the reference's {db(expected):.2f} dBFS")
    return 0 if ok else 1


MODES = {"level": level, "level-from-onset": level_from_onset}

if __name__ == "__main__":
    try:
        if len(sys.argv) == 6 and sys.argv[1] in MODES:
            sys.exit(MODES[sys.argv[1]](*sys.argv[2:]))
        if len(sys.argv) == 6:
            sys.exit(same(*sys.argv[1:]))
    except (subprocess.CalledProcessError, ValueError) as e:
        print(f"same-sound: {e}", file=sys.stderr)
        sys.exit(2)
    print(__doc__, file=sys.stderr)
    sys.exit(2)
