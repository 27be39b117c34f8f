"""Files through lumivox-render's own code: render_files (one task per file, on a process pool
or a Dask cluster) and Lumivox.process_file (one file, streamed, with an instance's sound)."""

import concurrent.futures
import json
import multiprocessing
import os
import random
import shutil
import sys
import uuid

from . import _lumivox

# Each run writes into a staging folder of its own beside its outputs, named with this prefix;
# a task's file is renamed into place once whole, and the run removes its folder when it ends.
STAGING = ".lumivox-staging-"

# How often a file is tried when the worker process rendering it dies (Dask's own default).
ATTEMPTS = 3

# render_files' keyword settings: the renderer's option for each, and how its value is spelt.
_FLAGS = {"bypass": "--bypass", "keep_latency": "--keep-latency", "match_loudness": "--match-loudness"}
_VALUES = {"state_in": "--state-in", "block_size": "--block", "max_block": "--max-block", "bpm": "--bpm",
           "transport": "--transport", "ppq": "--ppq", "tail_seconds": "--tail", "automation": "--automation",
           "format": "--format", "bits": "--bits"}
_WARNING = "lumivox-render: warning: "


def _number(value):
    """A value as the renderer reads it: floats exactly, switches as 1 or 0, numpy scalars as
    the Python numbers they hold, texts (a choice's item) as they are."""
    if isinstance(value, str):
        return value
    if hasattr(value, "item"):
        value = value.item()
    if isinstance(value, bool):
        return "1" if value else "0"
    return repr(float(value)) if isinstance(value, float) else str(value)


def _randomized(value):
    """randomize=: True for every inserted effect, an effect id, or a list of them."""
    if value is True:
        return ["rack"]
    if value is False or value is None:
        return []
    return [value] if isinstance(value, str) else list(value)


def _arguments(preset, settings):
    """The renderer's options for the settings, in its order of application. seed is left to
    each file's task."""
    args = []
    if "state_in" in settings:
        args += ["--state-in", os.fspath(settings["state_in"])]
    if preset is not None:
        args += ["--preset", os.fspath(preset)]
    for name, value in settings.items():
        if name in _FLAGS:
            if value:
                args.append(_FLAGS[name])
        elif name == "fx":
            args += ["--fx", value if isinstance(value, str) else ",".join(value)]
        elif name in _VALUES:
            if name != "state_in":
                args += [_VALUES[name], os.fspath(value) if name == "automation" else _number(value)]
        elif name == "set":
            for parameter, v in dict(value).items():
                args += ["--set", f"{parameter}={_number(v)}"]
        elif name == "randomize":
            for effect in _randomized(value):
                args += ["--randomize", effect]
        elif name == "at":
            for seconds, what, v in value:
                args += ["--at", f"{_number(seconds)}:{what}={_number(v)}"]
        elif name != "seed":
            raise TypeError(f"unexpected keyword argument '{name}'")
    return args


def _report(status, out, errors, source):
    """The renderer's --json report of one file, its warnings and, on failure, its error."""
    reports = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
    report = reports[-1] if reports else {"input": source}
    lines = errors.splitlines()
    report["warnings"] = [line[len(_WARNING):] for line in lines if line.startswith(_WARNING)]
    if status != 0:
        failures = [line for line in lines if not line.startswith(_WARNING)]
        report.setdefault("error", "\n".join(failures).strip() or f"lumivox-render ended with status {status}")
    return report


def _sound_file(target):
    """Where a randomised file's sound is kept: its preset, beside it."""
    return os.path.splitext(target)[0] + ".lumivoxpreset"


def _render_one(source, target, args, staging_root, seed=None):
    """One file: rendered into a folder of its own under the run's staging folder, then renamed
    into place, with its sound's preset when it was randomised. A task that dies leaves at most
    its folder, which the run removes; trying again replaces the file whole."""
    staging = os.path.join(staging_root, uuid.uuid4().hex)
    os.makedirs(staging)
    try:
        extra = []
        if seed is not None:
            extra = ["--seed", str(seed), "--preset-out", os.path.join(staging, "sound.lumivoxpreset")]
        status, out, errors = _lumivox._run_renderer([*args, *extra, "--json", "--out-dir", staging, source])
        report = _report(status, out, errors, source)
        if status == 0:
            if seed is not None:
                os.replace(os.path.join(staging, "sound.lumivoxpreset"), _sound_file(target))
                report.update(seed=seed, preset=_sound_file(target))
            os.replace(os.path.join(staging, os.path.basename(target)), target)
        report["output"] = target
        return report
    except Exception as error:  # a file's failure is its entry's, never the run's
        return {"input": source, "output": target, "error": str(error), "warnings": []}
    finally:
        shutil.rmtree(staging, ignore_errors=True)


class _Progress:
    """A one-line count of the files done, on standard error, for runs the user watches."""

    def __init__(self, total, shown):
        self.total, self.done, self.shown = total, 0, shown and total > 0

    def step(self):
        self.done += 1
        if self.shown:
            width = 30
            filled = width * self.done // self.total
            sys.stderr.write(f"\rrender_files [{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total}")
            if self.done == self.total:
                sys.stderr.write("\n")
            sys.stderr.flush()


def _on_local_pool(tasks, progress):
    """Every task on a process per core. A worker that dies breaks the pool: the files that had
    not finished are tried again on a new one, each up to ATTEMPTS times."""
    reports = [None] * len(tasks)
    attempts = [0] * len(tasks)
    pending = list(range(len(tasks)))
    # Started afresh rather than forked: a fork would copy the framework's threads' locks.
    context = multiprocessing.get_context("spawn")
    while pending:
        broken = []
        workers = min(os.cpu_count() or 1, len(pending))
        with concurrent.futures.ProcessPoolExecutor(max_workers=workers, mp_context=context) as pool:
            futures = {pool.submit(_render_one, *tasks[i]): i for i in pending}
            for future in concurrent.futures.as_completed(futures):
                i = futures[future]
                try:
                    reports[i] = future.result()
                    progress.step()
                except concurrent.futures.process.BrokenProcessPool:
                    broken.append(i)
        pending = []
        for i in sorted(broken):
            attempts[i] += 1
            if attempts[i] < ATTEMPTS:
                pending.append(i)
            else:
                source, target = tasks[i][0], tasks[i][1]
                reports[i] = {"input": source, "output": target, "warnings": [],
                              "error": f"the worker process rendering it died {ATTEMPTS} times"}
                progress.step()
    return reports


def _on_cluster(client, tasks, progress):
    """Every task on the cluster's workers; Dask itself runs again a task whose worker died."""
    futures = client.map(_render_one, *zip(*tasks), pure=False)
    if progress.shown:
        from dask.distributed import progress as show_progress
        show_progress(futures)
    return client.gather(futures)


def render_files(inputs, out_dir, preset=None, client=None, progress=False, **settings):
    """Renders every input file into out_dir as `lumivox-render --out-dir` does: the same names,
    formats and bytes, each file through a processor of its own.

    inputs: paths of mono or stereo WAV, AIFF, FLAC or Ogg Vorbis files.
    preset: a factory preset's name or a .lumivoxpreset path; none: the init sound.
    client: a dask.distributed Client, whose workers render one file per task (the files must
        be where the workers can read and write them); None renders on a local process pool
        with a process per core, where a worker that dies costs a new try of the files it had
        not finished (a file is tried up to three times).
    progress: True shows the files done as they finish (on Dask, Dask's own progress display).
    settings: the renderer's options by name: fx (ids), set ({id: value}), at ([(seconds, id,
        value)]), automation (a file), state_in, block_size, max_block, bpm, transport, ppq,
        tail_seconds, keep_latency, bypass, format, bits, match_loudness; and randomize (True for
        every inserted effect, or effect ids) with seed (a whole number): file number i of inputs
        is randomised with seed + i, so a run repeats exactly and each file gets a sound of its
        own (without a seed, one is drawn and reported).

    Returns a report per input, in order: the renderer's --json fields with "warnings" (its
    warnings about that file), or "input", "output", "error" and "warnings" for a file that
    failed (the others still render). A randomised file's report also has its "seed" and, in
    "preset", the .lumivoxpreset written beside it with its sound. Raises, before rendering
    anything, ValueError for an unknown preset, a value out of its range and other settings the
    renderer refuses, KeyError for an unknown parameter id, and ValueError for two inputs with
    one output name. Runs into one folder at once do not disturb each other.
    """
    if "seed" in settings and not _randomized(settings.get("randomize")):
        raise ValueError("seed= makes randomize= repeatable; give randomize=True or effect ids with it")
    _lumivox._check_settings(preset, dict(settings.get("set", {})), list(settings.get("at", [])))
    args = _arguments(preset, settings)
    out_dir = os.path.abspath(os.fspath(out_dir))
    sources = [os.path.abspath(os.fspath(path)) for path in inputs]
    if not sources:
        return []
    targets = [target for _, target in _lumivox._plan_render([*args, "--out-dir", out_dir, *sources])]
    seeds = [None] * len(sources)
    if _randomized(settings.get("randomize")):
        base = settings.get("seed")
        base = random.SystemRandom().randrange(2 ** 31) if base is None else int(_number(base))
        seeds = [base + i for i in range(len(sources))]
    os.makedirs(out_dir, exist_ok=True)

    staging_root = os.path.join(out_dir, STAGING + uuid.uuid4().hex)
    tasks = [(source, target, args, staging_root, seed) for source, target, seed in zip(sources, targets, seeds)]
    shown = _Progress(len(tasks), progress)
    try:
        if client is not None:
            return _on_cluster(client, tasks, shown)
        return _on_local_pool(tasks, shown)
    finally:
        shutil.rmtree(staging_root, ignore_errors=True)


def process_file(fx, source, target, *, automation=None, **settings):
    """Streams the audio file at source through the rack into target, a block at a time (memory
    does not grow with the file), as lumivox-render renders it starting from this instance's
    sound: the same bytes. The instance keeps its sound.

    automation: as process() takes it, steps or lanes, the seconds counted from the file's start.
    settings: the renderer's other options by name, as render_files takes them (bpm, transport,
        ppq, block_size, max_block, tail_seconds, keep_latency, bypass, match_loudness, format,
        bits; fx, set, at and randomize apply over the instance's sound).

    Returns the renderer's --json report, with "warnings". Raises ValueError with the
    renderer's reason when the file cannot be rendered; target is then left as it was.
    """
    for name in ("preset", "state_in", "seed"):
        if name in settings:
            raise TypeError(f"process_file() renders with the instance's sound; '{name}' belongs to render_files()")
    _lumivox._check_settings(None, dict(settings.get("set", {})), list(settings.get("at", [])))
    args = _arguments(None, settings)
    source, target = os.fspath(source), os.fspath(target)
    status, out, errors = _lumivox._run_renderer([*args, "--json", source, target], fx, automation)
    report = _report(status, out, errors, os.path.abspath(source))
    if status != 0:
        raise ValueError(report["error"])
    return report
