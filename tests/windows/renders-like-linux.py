#!/usr/bin/env python3
"""The Windows renderer (under Wine) against the Linux one, on the factory's test loop: every
factory sound and every effect alone give the same samples, and a state or preset saved by
either loads in the other and sounds the same.

usage: renders-like-linux.py LINUX_BIN_DIR WINDOWS_RENDERER WORK_DIR

Every difference signal's peak is held to -120 dBFS. Both builds run the formant on FFTW with the
same recorded plans; what differs is the maths libraries' last bits (sin, exp and their kin),
which the modulation and the pitch effects carry to about -140 dBFS."""

import array
import concurrent.futures
import json
import math
import os
import struct
import subprocess
import sys

PEAK_LIMIT_DB = -120.0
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


def to_db(value):
    return -math.inf if value == 0.0 else 20.0 * math.log10(value)


def difference_db(a_path, b_path):
    """The difference of two renders: its RMS level and its peak, in dBFS."""
    a_channels, a = read_float_wav(a_path)
    b_channels, b = read_float_wav(b_path)
    if a_channels != b_channels or len(a) != len(b):
        raise ValueError(f"{a_path} and {b_path} differ in shape: {a_channels}x{len(a)} against {b_channels}x{len(b)}")
    differences = [x - y for x, y in zip(a, b)]
    rms = math.sqrt(sum(d * d for d in differences) / max(len(differences), 1))
    peak = max((abs(d) for d in differences), default=0.0)
    return to_db(rms), to_db(peak)


# The renderers need no display; without one, Wine starts each process several times faster.
HEADLESS = {name: value for name, value in os.environ.items() if name != "DISPLAY"}


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, env=HEADLESS)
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
        command = [WINE_RUN, self.windows, *args, windows_path(source), windows_path(target)]
        try:
            run(command)
        except RuntimeError as silent:
            # Every failure of the renderer names its reason. A start that ended with status 1
            # and said nothing was Wine's (seen once, in a run of the whole suite): it runs once
            # more, with Wine's error channel on, and the first attempt is reported either way.
            if not str(silent).endswith("failed (1): "):
                raise
            retry = subprocess.run(command, capture_output=True, text=True, env=dict(HEADLESS, WINEDEBUG="err+all"))
            if retry.returncode != 0:
                raise RuntimeError(f"{silent}; once more with Wine's errors: ({retry.returncode}) {retry.stderr.strip()}")
            print(f"note: {silent}; it rendered at the second attempt (Wine said: {retry.stderr.strip() or 'nothing'})", flush=True)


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
        renderers.linux_render(args, loop, linux_out)
        renderers.windows_render(args, loop, windows_out)
        difference = difference_db(linux_out, windows_out)
        os.remove(linux_out)
        os.remove(windows_out)
        return label, difference

    failures = []
    worst = {"rms": -math.inf, "peak": -math.inf}

    def check(label, difference):
        rms, peak = difference
        worst["rms"] = max(worst["rms"], rms)
        worst["peak"] = max(worst["peak"], peak)
        if peak > PEAK_LIMIT_DB:
            failures.append(f"{label}: Windows and Linux differ by {rms:.1f} dBFS RMS, {peak:.1f} dBFS peak")

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for label, difference in pool.map(compare, enumerate(cases)):
            check(label, difference)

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
                    renderers.linux_render(load_args + [saved], loop, loaded)
                else:
                    renderers.windows_render(load_args + [windows_path(saved)], loop, loaded)
                check(f"{name}, a {what} saved on {saver} and loaded on {loader}", difference_db(reference, loaded))

    # Through pipes: the Windows renderer reads the WAV on standard input and writes it on
    # standard output, which Wine connects to the pipes of this system.
    reference = os.path.join(work, "file.wav")
    renderers.linux_render(["--preset", "NEON ORBIT"], loop, reference)
    cat = subprocess.Popen(["cat", loop], stdout=subprocess.PIPE)
    piped = subprocess.run([WINE_RUN, renderers.windows, "--preset", "NEON ORBIT", "-", "-"], stdin=cat.stdout,
                           capture_output=True, env=HEADLESS)
    cat.wait()
    with open(os.path.join(work, "piped.wav"), "wb") as f:
        f.write(piped.stdout)
    if piped.returncode != 0:
        failures.append(f"through pipes the Windows renderer failed: {piped.stderr.decode(errors='replace')}")
    else:
        check("NEON ORBIT through pipes", difference_db(reference, os.path.join(work, "piped.wav")))

    print(f"{len(cases)} renders compared ({len(presets)} factory sounds, {len(effects)} effects alone) and 12 saved "
          f"sounds loaded across, one through pipes; largest difference {worst['rms']:.1f} dBFS RMS, "
          f"peak {worst['peak']:.1f} dBFS")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
