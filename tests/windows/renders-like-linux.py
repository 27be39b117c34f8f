#!/usr/bin/env python3
"""The Windows renderer (under Wine) against the Linux one, on the factory's test loop: every
factory sound and every effect alone give the same samples, and a state or preset saved by
either loads in the other and sounds the same.

usage: renders-like-linux.py LINUX_BIN_DIR WINDOWS_RENDERER WORK_DIR

The formant runs on FFTW on Linux and on the framework's FFT engine on Windows, so a render
with the formant inserted is held to -90 dBFS; everything else to -120 dBFS."""

import array
import concurrent.futures
import json
import math
import os
import struct
import subprocess
import sys

LIMIT_DB = -120.0
FORMANT_LIMIT_DB = -90.0
WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "windows", "wine-run.sh")


def windows_path(path):
    """A path of this machine as Wine's programs see it: the root folder is drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def read_float_wav(path):
    """Frames of a 32-bit float WAV, interleaved, and its channel count."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    pos, channels, samples = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt, channels, _, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if bits != 32 or fmt not in (3, 0xFFFE):
                raise ValueError(f"{path}: not 32-bit float")
        elif tag == b"data":
            samples = array.array("f")
            samples.frombytes(body[: len(body) // 4 * 4])
        pos += 8 + size + (size & 1)
    if channels is None or samples is None:
        raise ValueError(f"{path}: no fmt or data chunk")
    return channels, samples


def difference_db(a_path, b_path):
    a_channels, a = read_float_wav(a_path)
    b_channels, b = read_float_wav(b_path)
    if a_channels != b_channels or len(a) != len(b):
        raise ValueError(f"{a_path} and {b_path} differ in shape: {a_channels}x{len(a)} against {b_channels}x{len(b)}")
    peak = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
    return -math.inf if peak == 0.0 else 20.0 * math.log10(peak)


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


class Renderers:
    def __init__(self, linux_bin, windows_renderer):
        self.linux = os.path.join(linux_bin, "lumivox-render")
        self.windows = windows_renderer

    def linux_render(self, args, source, target):
        """Renders on Linux; the JSON summary tells which effects were inserted."""
        return json.loads(run([self.linux, "--json", *args, source, target]).splitlines()[-1])

    def windows_render(self, args, source, target):
        run([WINE_RUN, self.windows, *args, windows_path(source), windows_path(target)])


def main():
    linux_bin, windows_renderer, work = sys.argv[1:4]
    renderers = Renderers(linux_bin, windows_renderer)
    os.makedirs(work, exist_ok=True)
    loop = run([os.path.join(linux_bin, "lumivox-factory"), "demo", os.path.join(work, "loop"), "INIT"]).splitlines()[0]

    presets = [line.split("\t")[1] for line in run([renderers.linux, "--list-presets"]).splitlines() if "\tFACTORY" in line]
    first = renderers.linux_render([], loop, os.path.join(work, "init.wav"))
    effects = first["rackOrder"]
    cases = [("preset " + name, ["--preset", name]) for name in presets]
    cases += [("effect " + effect, ["--fx", effect]) for effect in effects]

    def compare(index_case):
        index, (label, args) = index_case
        linux_out = os.path.join(work, f"{index:03d}-linux.wav")
        windows_out = os.path.join(work, f"{index:03d}-windows.wav")
        summary = renderers.linux_render(args, loop, linux_out)
        renderers.windows_render(args, loop, windows_out)
        limit = FORMANT_LIMIT_DB if "formant" in summary["insertedFx"] else LIMIT_DB
        difference = difference_db(linux_out, windows_out)
        os.remove(linux_out)
        os.remove(windows_out)
        return label, difference, limit

    failures, worst = [], {LIMIT_DB: -math.inf, FORMANT_LIMIT_DB: -math.inf}
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for label, difference, limit in pool.map(compare, enumerate(cases)):
            worst[limit] = max(worst[limit], difference)
            if difference > limit:
                failures.append(f"{label}: Windows and Linux differ by {difference:.1f} dBFS (limit {limit:.0f})")

    # A state and a preset file saved on one system, loaded on the other.
    for name in ("NEON ORBIT", "Bit Tornado", "Violet Cathedral"):
        for saver, loader in (("linux", "windows"), ("windows", "linux")):
            state = os.path.join(work, f"{saver}.state")
            preset = os.path.join(work, f"{saver}.lumivoxpreset")
            reference = os.path.join(work, f"{saver}-reference.wav")
            save_args = ["--preset", name, "--randomize", "rack", "--state-out", state]
            if saver == "linux":
                renderers.linux_render(save_args + ["--preset-out", preset], loop, reference)
            else:
                renderers.windows_render(save_args[:-1] + [windows_path(state), "--preset-out", windows_path(preset)], loop, reference)
            for load_args, what in ((["--state-in"], "state"), (["--preset"], "preset")):
                saved = state if what == "state" else preset
                loaded = os.path.join(work, f"{loader}-loaded.wav")
                if loader == "linux":
                    inserted = renderers.linux_render(load_args + [saved], loop, loaded)["insertedFx"]
                else:
                    renderers.windows_render(load_args + [windows_path(saved)], loop, loaded)
                    inserted = renderers.linux_render(load_args + [saved], loop, os.path.join(work, "probe.wav"))["insertedFx"]
                limit = FORMANT_LIMIT_DB if "formant" in inserted else LIMIT_DB
                difference = difference_db(reference, loaded)
                if difference > limit:
                    failures.append(f"{name}: a {what} saved on {saver} sounds {difference:.1f} dBFS apart on {loader} (limit {limit:.0f})")

    print(f"{len(cases)} renders compared ({len(presets)} factory sounds, {len(effects)} effects alone); "
          f"largest difference {worst[LIMIT_DB]:.1f} dBFS without the formant, {worst[FORMANT_LIMIT_DB]:.1f} dBFS with it")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
