#!/usr/bin/env bash
# Builds the Debian packages from this build, checks them with lintian (no errors), unpacks them
# into a scratch root with dpkg -x and runs the installed renderer there, and the installed
# Python module under Debian's Python, which must render what the renderer writes.
# Usage: install-and-render.sh BUILD_DIR WORK_DIR
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$1" WORK="$2"
rm -rf "$WORK"
mkdir -p "$WORK"
fail() { echo "package test: $*" >&2; exit 1; }

deb="$("$ROOT/tools/package/make-deb.sh" "$BUILD" "$WORK" | tail -1)"
[ -f "$deb" ] || fail "no package was built"

python_deb="$("$ROOT/tools/package/make-python-deb.sh" "$BUILD" "$WORK" | tail -1)"
[ -f "$python_deb" ] || fail "no Python package was built"

if command -v lintian >/dev/null; then
    for package in "$deb" "$python_deb"; do
        lintian "$package" >"$WORK/lintian.txt" 2>&1 || true
        ! grep -q '^E:' "$WORK/lintian.txt" || fail "lintian reports errors in $(basename "$package"): $(grep '^E:' "$WORK/lintian.txt" | tr '\n' ' ')"
    done
fi

root="$WORK/root"
dpkg -x "$deb" "$root"
dpkg -x "$python_deb" "$root"
for path in usr/bin/lumivox usr/bin/lumivox-render usr/lib/vst3/LUMIVOX.vst3/Contents/x86_64-linux/LUMIVOX.so \
            usr/lib/lv2/LUMIVOX.lv2/manifest.ttl usr/share/applications/lumivox.desktop \
            usr/share/icons/hicolor/256x256/apps/lumivox.png usr/share/man/man1/lumivox-render.1.gz; do
    [ -e "$root/$path" ] || fail "the package has no /$path"
done

render="$root/usr/bin/lumivox-render"
version="$("$render" --version)"
[ "$version" = "lumivox-render $(sed -n 's/^project(LUMIVOX VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")" ] \
    || fail "--version printed '$version'"
sox -q -n -r 48000 -c 2 -b 16 "$WORK/in.wav" synth 1 sine 440 gain -n -6
HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" "$render" --preset "NEON ORBIT" --json "$WORK/in.wav" "$WORK/out.wav" \
    >"$WORK/render.json" || fail "the installed renderer failed"
grep -q '"nonFiniteSamples": 0' "$WORK/render.json" || fail "the render reported non-finite samples: $(cat "$WORK/render.json")"
[ "$(soxi -D "$WORK/out.wav" 2>/dev/null)" = "1.000000" ] || fail "the output is not one second long"
zcat "$root/usr/share/man/man1/lumivox-render.1.gz" | grep -q 'preset\\-out' || fail "the man page lacks the options"

# The module as installed, under the Python it was built for, against the installed renderer.
dpkg-deb -f "$python_deb" Depends | grep -q 'python3-numpy' || fail "python3-lumivox does not depend on numpy"
HOME="$WORK/home" PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import sys, wave, numpy as np, lumivox
assert lumivox.__file__.startswith(sys.argv[1]), lumivox.__file__
with open(sys.argv[2], "rb") as f:
    data = f.read()
rendered = np.frombuffer(data[data.index(b"data") + 8:], dtype="<f4").reshape(-1, 2).T
with wave.open(sys.argv[3]) as w:
    pcm = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").reshape(-1, 2).T / 32768.0
out = lumivox.Lumivox("NEON ORBIT")(pcm.astype(np.float32), w.getframerate())
assert np.array_equal(out, rendered), "the installed module and renderer differ"
' "$root/usr/lib/python3/dist-packages" "$WORK/out.wav" "$WORK/in.wav" || fail "the installed Python module failed"
echo "package test: $(basename "$deb") and $(basename "$python_deb") install and render"
