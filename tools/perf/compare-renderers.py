#!/usr/bin/env python3
"""Renders the same input through two builds of lumivox-render and reports how they differ.

usage: compare-renderers.py OLD_RENDERER NEW_RENDERER

Every factory sound, every effect alone, and each mix moved by automation (20 % at 1 s, 90 % at
2.5 s), through 4 s of stereo pink noise and a 220 Hz sine at 48 kHz. Prints how many renders
are bit-identical and the peak difference of every other one. Both builds need the same FFT
plans (build/generated/FftWisdomRecorded.cpp) for the formant to compare bit for bit.
Runs under /usr/bin/python3 (numpy).
"""
import os
import subprocess
import sys
import tempfile

import numpy as np

EFFECTS = ["drive", "filter", "shaper", "gate", "crusher", "delay", "width", "pitch", "halftime", "granular",
           "reverb", "stutter", "reverse", "tapestop", "formant", "chorus"]
MIXES = {"drive": "driveMix", "filter": "filterMix", "crusher": "crushMix", "delay": "delayMix",
         "width": "widthMix", "pitch": "pitchMix", "halftime": "halfTimeMix", "granular": "grainMix",
         "reverb": "reverbMix", "stutter": "stutterMix", "reverse": "reverseMix", "tapestop": "tapeStopMix",
         "chorus": "chorusMix"}


def render(renderer, args, source, folder):
    out = os.path.join(folder, "out.wav")
    result = subprocess.run([renderer, *args, source, out], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{renderer} {' '.join(args)}: {result.stderr.strip()}")
    raw = out + ".f32"
    subprocess.run(["sox", out, "-t", "f32", raw], check=True)
    return np.fromfile(raw, dtype=np.float32)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    old, new = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "in.wav")
        subprocess.run(["sox", "-R", "-n", "-r", "48000", "-c", "2", "-b", "32", "-e", "floating-point", source,
                        "synth", "4", "pinknoise", "synth", "4", "sine", "mix", "220", "vol", "0.5"], check=True)
        listing = subprocess.run([new, "--list-presets"], capture_output=True, text=True, check=True).stdout
        cases = [["--preset", line.split("\t")[1]] for line in listing.splitlines() if line.strip()]
        cases += [["--fx", effect] for effect in EFFECTS]
        cases += [["--fx", effect, "--at", f"1.0:{mix}=20", "--at", f"2.5:{mix}=90"] for effect, mix in MIXES.items()]

        differences = []
        for args in cases:
            a = render(old, args, source, folder)
            b = render(new, args, source, folder)
            peak = float(np.max(np.abs(a - b))) if a.size == b.size else float("inf")
            differences.append((peak, " ".join(args)))

    differing = sorted((d for d in differences if d[0] > 0.0), reverse=True)
    print(f"{len(differences)} renders, {len(differences) - len(differing)} bit-identical")
    for peak, what in differing:
        print(f"{20.0 * np.log10(peak):8.1f} dBFS peak difference  {what}")


if __name__ == "__main__":
    main()
