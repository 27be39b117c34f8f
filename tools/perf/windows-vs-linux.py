#!/usr/bin/env python3
"""The Windows build's benchmarks under Wine against the Linux build's, in one sitting.

usage: windows-vs-linux.py LINUX_BENCH WINDOWS_BENCH PERFORMANCE_MD COMMIT

Every factory preset is timed once on each system to find the slowest; then the full rack, the
processor with everything off, the slowest presets, the formant at every rate and each module
alone are timed in three rounds, the two systems taking turns within each round, and the
medians are compared. The table replaces the Windows section of PERFORMANCE_MD (between its
markers), which `./lumivox bench --report` keeps when it writes the rest of the file."""

import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sections  # noqa: E402

WINE_RUN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows", "wine-run.sh")
ROUNDS = 3
MODULES = ["filter", "gate", "crusher", "width", "shaper", "delay", "chorus", "reverb", "stutter", "reverse",
           "tapestop", "pitch", "halftime", "granular", "driveAtQuality/quality:2", "modulationEngine"]
FORMANT = ["formant/44100", "formant/48000", "formant/96000", "formant/192000"]
# Slower than this against Linux fails the check.
LIMIT = 1.15
HEADLESS = {name: value for name, value in os.environ.items() if name != "DISPLAY"}


def run(bench, windows, pattern):
    """Real-time factors by benchmark name."""
    command = [WINE_RUN, bench] if windows else [bench]
    out = subprocess.run(command + [f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         capture_output=True, text=True, check=True, env=HEADLESS).stdout
    return {b["run_name"].split("/min_time")[0]: b["realtime"] for b in json.loads(out[out.index("{"):])["benchmarks"]}


def exact(names):
    escaped = [n.replace("(", r"\(").replace(")", r"\)").replace(".", r"\.") for n in names]
    return "^(" + "|".join(escaped) + ")(/min_time.*)?$"


def main():
    linux_bench, windows_bench, performance_md, commit = sys.argv[1:5]

    linux_presets = run(linux_bench, False, "^preset/")
    windows_presets = run(windows_bench, True, "^preset/")
    slowest_linux = min(linux_presets, key=linux_presets.get)
    slowest_windows = min(windows_presets, key=windows_presets.get)
    names = ["processor/fullRack/rate/48000", "processor/off", slowest_linux] + \
        ([slowest_windows] if slowest_windows != slowest_linux else []) + FORMANT + MODULES

    samples = {(name, system): [] for name in names for system in ("linux", "windows")}
    for _ in range(ROUNDS):
        for system, bench in (("linux", linux_bench), ("windows", windows_bench)):
            for name, factor in run(bench, system == "windows", exact(names)).items():
                samples[(name, system)].append(factor)
    median = {key: statistics.median(values) for key, values in samples.items() if values}

    def row(name, label):
        linux, windows = median[(name, "linux")], median[(name, "windows")]
        return f"| {label} | {linux:.0f}x | {windows:.0f}x | {windows / linux * 100:.0f}% |"

    lines = ["## Windows under Wine against Linux", "",
             f"`python3 tools/perf/windows-vs-linux.py` on commit {commit}: the Windows build's benchmarks "
             "(`build-win/bin/lumivox_bench.exe`, MinGW-w64 GCC 12, under Wine 8.0) and the Linux build's on the same "
             f"machine in one sitting, {ROUNDS} rounds with the two taking turns, medians. Real-time factors as above; "
             "the last column is Windows' speed as a share of Linux's (100% is as fast). Both run the formant on FFTW "
             "with the plans the Linux build records (for Windows, Debian's FFTW source cross-built). On the "
             "framework's own FFT engine instead, the Windows formant at 48 kHz ran at 68x against Linux's 390x on "
             "FFTW (18%; commit 6d8bee2, the same benchmarks).", "",
             "| what | Linux | Windows | Windows against Linux |", "|---|---|---|---|",
             row("processor/fullRack/rate/48000", "full rack"),
             row(slowest_linux, f"slowest preset on Linux ({slowest_linux.split('/', 1)[1]})")]
    if slowest_windows != slowest_linux:
        lines.append(row(slowest_windows, f"slowest preset on Windows ({slowest_windows.split('/', 1)[1]})"))
    lines.append(row("processor/off", "everything off"))
    for name in FORMANT:
        lines.append(row(name, f"formant at {int(name.split('/')[1]) / 1000:g} kHz"))
    for name in MODULES:
        lines.append(row(name, name.replace("driveAtQuality/quality:2", "drive at ULTRA 4X")))
    lines += ["", f"Every preset once on each system: the slowest on Linux is {slowest_linux.split('/', 1)[1]} "
              f"({linux_presets[slowest_linux]:.0f}x), on Windows {slowest_windows.split('/', 1)[1]} "
              f"({windows_presets[slowest_windows]:.0f}x)."]
    print(sections.write(performance_md, "windows", lines))

    checked = ["processor/fullRack/rate/48000", slowest_linux]
    slow = [n for n in checked if median[(n, "windows")] < median[(n, "linux")] / LIMIT]
    for name in slow:
        print(f"windows-vs-linux: {name} is more than {(LIMIT - 1) * 100:.0f}% slower on Windows", file=sys.stderr)
    return 1 if slow else 0


if __name__ == "__main__":
    sys.exit(main())
