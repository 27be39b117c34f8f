"""LUMIVOX, the creative multi-effect rack, for numpy arrays, audio files and many files.

    import lumivox
    fx = lumivox.Lumivox(preset="NEON ORBIT")
    out = fx(audio, sample_rate=48000)          # float32/float64, (channels, frames) or (frames,)

    audio, rate = lumivox.read("take.wav")      # and lumivox.write(path, audio, rate)
    fx.process_file("take.wav", "wet.wav")      # streamed, as lumivox-render renders it
    lumivox.render_files(paths, "wet", preset="NEON ORBIT", client=dask_client)

Lumivox sounds exactly like the plug-in and lumivox-render; render_files writes the same files
as lumivox-render --out-dir, on a local process pool or a Dask cluster.
"""

from ._lumivox import Lumivox, __version__, factory_presets, read, write
from ._files import process_file, render_files

# help() and reprs name the class where users import it from.
Lumivox.__module__ = __name__
Lumivox.process_file = process_file

__all__ = ["Lumivox", "factory_presets", "read", "render_files", "write", "__version__"]
