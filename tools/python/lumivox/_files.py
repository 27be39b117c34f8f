"""render_files: lumivox-render --out-dir as one task per file, on a process pool or a Dask cluster."""

import concurrent.futures
import json
import multiprocessing
import os
import shutil
import uuid

from . import _lumivox

# Where each task writes before its file is renamed into place; removed when the run ends.
STAGING = ".lumivox-staging"

# render_files' keyword settings: the renderer's option for each, and how its value is spelt.
_FLAGS = {"bypass": "--bypass", "keep_latency": "--keep-latency", "match_loudness": "--match-loudness"}
_VALUES = {"state_in": "--state-in", "block_size": "--block", "max_block": "--max-block", "bpm": "--bpm",
           "transport": "--transport", "ppq": "--ppq", "tail_seconds": "--tail", "automation": "--automation",
           "format": "--format", "bits": "--bits"}
_LISTS = {"set": "--set", "randomize": "--randomize", "at": "--at"}


def _number(value):
    """A value as the renderer reads it: floats exactly, switches as 1 or 0."""
    if isinstance(value, bool):
        return "1" if value else "0"
    return repr(float(value)) if isinstance(value, float) else str(value)


def _arguments(preset, settings):
    """The renderer's options for the settings, in its order of application."""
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
            for effect in [value] if isinstance(value, str) else value:
                args += ["--randomize", effect]
        elif name == "at":
            for seconds, what, v in value:
                args += ["--at", f"{_number(seconds)}:{what}={_number(v)}"]
        else:
            raise TypeError(f"render_files() got an unexpected keyword argument '{name}'")
    return args


def _render_one(source, target, args):
    """One file: rendered into a staging folder of its own beside the target, then renamed into
    place. A task that dies leaves at most its staging folder, which the run removes; one run
    again replaces the file whole."""
    staging = os.path.join(os.path.dirname(target), STAGING, uuid.uuid4().hex)
    os.makedirs(staging)
    try:
        status, out, errors = _lumivox._run_renderer([*args, "--json", "--out-dir", staging, source])
        reports = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
        report = reports[-1] if reports else {"input": source}
        if status == 0:
            os.replace(os.path.join(staging, os.path.basename(target)), target)
        else:
            report.setdefault("error", errors.strip() or f"lumivox-render ended with status {status}")
        report["output"] = target
        return report
    except Exception as error:  # a file's failure is its entry's, never the run's
        return {"input": source, "output": target, "error": str(error)}
    finally:
        shutil.rmtree(staging, ignore_errors=True)


def render_files(inputs, out_dir, preset=None, client=None, **settings):
    """Renders every input file into out_dir as `lumivox-render --out-dir` does: the same names,
    formats and bytes, each file through a processor of its own.

    inputs: paths of mono or stereo WAV, AIFF, FLAC or Ogg Vorbis files.
    preset: a factory preset's name or a .lumivoxpreset path; none: the init sound.
    client: a dask.distributed Client, whose workers render one file per task (the files must
        be where the workers can read and write them); None renders on a local process pool
        with a process per core.
    settings: the renderer's options by name: fx (ids), set ({id: value}), randomize (ids),
        at ([(seconds, id, value)]), automation (a file), state_in, block_size, max_block, bpm,
        transport, ppq, tail_seconds, keep_latency, bypass, format, bits, match_loudness.

    Returns a report per input, in order: the renderer's --json fields, or "input", "output"
    and "error" for a file that failed (the others still render). Raises ValueError, before
    rendering anything, for settings the renderer refuses or two inputs with one output name.
    """
    args = _arguments(preset, settings)
    out_dir = os.path.abspath(os.fspath(out_dir))
    sources = [os.path.abspath(os.fspath(path)) for path in inputs]
    if not sources:
        return []
    targets = [target for _, target in _lumivox._plan_render([*args, "--out-dir", out_dir, *sources])]
    os.makedirs(out_dir, exist_ok=True)

    try:
        if client is not None:
            futures = client.map(_render_one, sources, targets, [args] * len(sources), pure=False)
            return client.gather(futures)
        # Started afresh rather than forked: a fork would copy the framework's threads' locks.
        context = multiprocessing.get_context("spawn")
        with concurrent.futures.ProcessPoolExecutor(max_workers=min(os.cpu_count() or 1, len(sources)),
                                                    mp_context=context) as pool:
            return list(pool.map(_render_one, sources, targets, [args] * len(sources)))
    finally:
        shutil.rmtree(os.path.join(out_dir, STAGING), ignore_errors=True)
