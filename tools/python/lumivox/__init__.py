"""LUMIVOX, the creative multi-effect rack, for numpy arrays and for many files.

    import lumivox
    fx = lumivox.Lumivox(preset="NEON ORBIT")
    out = fx(audio, sample_rate=48000)          # float32/float64, (channels, frames) or (frames,)

    lumivox.render_files(paths, "wet", preset="NEON ORBIT", client=dask_client)

Lumivox sounds exactly like the plug-in and lumivox-render; render_files writes the same files
as lumivox-render --out-dir, on a local process pool or a Dask cluster.
"""

from ._lumivox import Lumivox, __version__, factory_presets
from ._files import render_files

# help() and reprs name the class where users import it from.
Lumivox.__module__ = __name__

__all__ = ["Lumivox", "factory_presets", "render_files", "__version__"]
