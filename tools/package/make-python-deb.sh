#!/usr/bin/env bash
# Builds python3-lumivox from a finished build: the lumivox module in Debian's Python's
# dist-packages, for the Python it was built for.
# Usage: tools/package/make-python-deb.sh BUILD_DIR OUT_DIR   (needs dpkg-dev; lintian checks it)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$ROOT/tools/package/common.sh"
begin_package "$1" "$2" python-stage
packages="$stage/usr/lib/python3/dist-packages"
mkdir -p "$stage/DEBIAN" "$packages"

cp -r "$BUILD/python/lumivox" "$packages/"
find "$packages" -name '__pycache__' -prune -exec rm -rf {} +
find "$packages" -type d -exec chmod 755 {} + ; find "$packages" -type f -exec chmod 644 {} +
extension="$(find "$packages" -name '_lumivox.*.so')"
strip --strip-unneeded "$extension"
write_package_docs "$stage/usr/share/doc/python3-lumivox"

# The extension is built for one Python version, named in its file name (cpython-311).
python_version="$(basename "$extension" | sed -n 's/^_lumivox\.cpython-\([0-9]\)\([0-9]*\)-.*/\1.\2/p')"
next_minor="${python_version%.*}.$(( ${python_version#*.} + 1 ))"
depends="$(shared_library_depends python3-lumivox "$extension"), python3 (>= $python_version~), python3 (<< $next_minor), python3-numpy"

size="$(du -sk "$stage/usr" | cut -f1)"
cat >"$stage/DEBIAN/control" <<TXT
Package: python3-lumivox
Source: lumivox
Version: $version
Architecture: $arch
Maintainer: LUMIVOX authors <authors@lumivox.audio>
Installed-Size: $size
Depends: $depends
Suggests: python3-distributed
Section: python
Priority: optional
Homepage: https://lumivox.audio
Description: LUMIVOX effect rack for Python and numpy
 The LUMIVOX creative multi-effect rack (sixteen effects in a chosen order,
 a modulation matrix and 161 factory sounds) as a Python module: numpy
 arrays run through a sound exactly as through the plug-in and the
 lumivox-render command, and render_files renders many files on a local
 process pool or a Dask cluster.
TXT

deb="$OUT/python3-lumivox_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
