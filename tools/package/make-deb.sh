#!/usr/bin/env bash
# Builds the Debian package from a finished build: the VST3 bundle under /usr/lib/vst3, the
# LV2 bundle under /usr/lib/lv2, the standalone app as /usr/bin/lumivox with a desktop entry
# and a hicolor icon, and /usr/bin/lumivox-render with a man page made from its --help.
# Usage: tools/package/make-deb.sh BUILD_DIR OUT_DIR   (needs dpkg-dev, help2man; lintian checks it)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
. "$ROOT/tools/package/common.sh"
begin_package "$1" "$2" stage
mkdir -p "$stage/DEBIAN" "$stage/usr/bin" "$stage/usr/lib/vst3" "$stage/usr/lib/lv2" \
    "$stage/usr/share/applications" "$stage/usr/share/icons/hicolor/256x256/apps" \
    "$stage/usr/share/man/man1"

install -m 755 "$BUILD/bin/LUMIVOX" "$stage/usr/bin/lumivox"
install -m 755 "$BUILD/bin/lumivox-render" "$stage/usr/bin/lumivox-render"
cp -rL "$BUILD/plugins/LUMIVOX.vst3" "$stage/usr/lib/vst3/"
cp -rL "$BUILD/plugins/LUMIVOX.lv2" "$stage/usr/lib/lv2/"
install -m 644 "$ROOT/resources/lumivox.desktop" "$stage/usr/share/applications/lumivox.desktop"
install -m 644 "$ROOT/resources/lumivox.png" "$stage/usr/share/icons/hicolor/256x256/apps/lumivox.png"
find "$stage/usr/lib" -type d -exec chmod 755 {} + ; find "$stage/usr/lib" -type f -exec chmod 644 {} +
find "$stage/usr/bin" "$stage/usr/lib" -type f \( -name '*.so' -o -perm -u+x \) -exec strip --strip-unneeded {} +

help2man --no-info --version-string="$version" --name="render audio files through the LUMIVOX effect rack" \
    "$stage/usr/bin/lumivox-render" | gzip -9n >"$stage/usr/share/man/man1/lumivox-render.1.gz"
gzip -9nc "$ROOT/resources/lumivox.1" >"$stage/usr/share/man/man1/lumivox.1.gz"

write_package_docs "$stage/usr/share/doc/lumivox"

binaries=("$stage/usr/bin/lumivox" "$stage/usr/bin/lumivox-render" \
          "$(find "$stage/usr/lib/vst3" -name '*.so')" "$(find "$stage/usr/lib/lv2" -name '*.so')")
depends="$(shared_library_depends lumivox "${binaries[@]}")"

size="$(du -sk "$stage/usr" | cut -f1)"
cat >"$stage/DEBIAN/control" <<TXT
Package: lumivox
Version: $version
Architecture: $arch
Maintainer: LUMIVOX authors <authors@lumivox.audio>
Installed-Size: $size
Depends: $depends
Section: sound
Priority: optional
Homepage: https://lumivox.audio
Description: creative multi-effect audio plug-in (VST3, LV2, standalone)
 LUMIVOX runs a mono or stereo signal through a rack of sixteen effects
 (drive, filter, shaper, gate, crusher, pitch, formant, halftime, stutter,
 reverse, tape stop, granular, chorus/flanger, delay, reverb and width) in
 an order of your choosing, with a modulation matrix, macros, 161 factory
 sounds and user preset banks.
 .
 This package holds the VST3 and LV2 plug-ins, the standalone application
 and lumivox-render, which renders audio files through the effect rack from
 the command line.
TXT

deb="$OUT/lumivox_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
