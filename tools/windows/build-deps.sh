#!/usr/bin/env bash
# Cross-builds the codecs JUCE links (Ogg, Vorbis, FLAC, libjpeg, libpng), FFTW, libebur128 and
# the test and benchmark frameworks for 64-bit Windows from Debian's own sources, as static
# libraries into PREFIX. zlib comes from Debian's libz-mingw-w64-dev. Run by ./lumivox setup; a stamp holding this
# script's checksum skips the work when PREFIX is up to date.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
PREFIX="${1:?usage: build-deps.sh PREFIX}"
STAMP="$PREFIX/.built-by"
SIGNATURE="$(sha256sum "${BASH_SOURCE[0]}" "$ROOT/cmake/WindowsToolchain.cmake" | sha256sum | cut -d' ' -f1)"
[ -f "$STAMP" ] && [ "$(cat "$STAMP")" = "$SIGNATURE" ] && exit 0

# Source package (or a folder of sources Debian installs), then the CMake options its static
# cross build needs.
PACKAGES=(
    "libogg|-DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF"
    "libvorbis|-DBUILD_TESTING=OFF"
    "flac|-DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DBUILD_CXXLIBS=OFF -DINSTALL_MANPAGES=OFF -DWITH_OGG=ON"
    "libjpeg-turbo|-DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF"
    "libpng1.6|-DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF"
    "libebur128|-DENABLE_INTERNAL_QUEUE_H=ON"
    "benchmark|-DGIT_VERSION=0.0.0 -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON"
    "/usr/src/googletest|-DBUILD_GMOCK=OFF"
)

work="$(mktemp -d /tmp/lumivox-win-deps-XXXXXX)"
trap 'rm -rf "$work"' EXIT
rm -rf "$PREFIX"
mkdir -p "$PREFIX"

# apt-get source needs the deb-src lines of the mirror the machine already uses.
if ! apt-get source --help >/dev/null 2>&1 || [ -z "$(apt-cache showsrc libogg 2>/dev/null)" ]; then
    for list in /etc/apt/sources.list.d/*.sources; do
        case "$list" in *-src.sources) continue ;; esac
        sed 's/^Types: deb$/Types: deb-src/' "$list" >"${list%.sources}-src.sources"
    done
    apt-get update -qq
fi

# The newest version whose files all download; a mirror may lack the Debian part of a version
# it lists. With none complete, the upstream tarball of the newest version, which apt has
# checked against the signed index, is unpacked on its own.
fetch_source() {
    local package="$1" dir="$2" version
    mkdir -p "$dir"
    for version in $(apt-cache showsrc "$package" | awk '/^Version:/ {print $2}' | sort -rV | uniq); do
        if (cd "$dir" && apt-get source -qq "$package=$version" >/dev/null 2>&1); then
            find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
            return
        fi
        rm -rf "${dir:?}"/*
    done
    (cd "$dir" && apt-get source -qq --download-only "$package" >/dev/null 2>&1) || true
    local orig
    orig="$(find "$dir" -maxdepth 1 -name '*.orig.tar.*' | head -1)"
    [ -n "$orig" ] || { echo "build-deps: no source for $package" >&2; exit 1; }
    echo "build-deps: $package: the mirror lacks Debian's packaging part; building its upstream tarball" >&2
    mkdir -p "$dir/src"
    tar -xf "$orig" -C "$dir/src" --strip-components=1
    echo "$dir/src"
}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
for entry in "${PACKAGES[@]}"; do
    package="${entry%%|*}"
    read -r -a options <<<"${entry#*|}"
    echo "build-deps: $package"
    if [ -d "$package" ]; then
        source_dir="$package"
        package="$(basename "$package")"
    else
        source_dir="$(fetch_source "$package" "$work/$package")"
    fi
    cmake -S "$source_dir" -B "$work/$package/build" -G "Unix Makefiles" \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/WindowsToolchain.cmake" -DLUMIVOX_WINDOWS_DEPS="$PREFIX" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON "${launcher[@]}" "${options[@]}" >"$work/$package.log" 2>&1 \
        || { tail -30 "$work/$package.log"; exit 1; }
    cmake --build "$work/$package/build" --parallel "$(nproc)" >>"$work/$package.log" 2>&1 \
        && cmake --install "$work/$package/build" >>"$work/$package.log" 2>&1 \
        || { tail -30 "$work/$package.log"; exit 1; }
done

# FFTW by its own configure script (its CMake files cannot align memory on Windows), as Debian
# configures its single precision for amd64: SSE and AVX codelets, so that the plans the Linux
# build records apply here too. GCC cannot keep the stack 32-byte aligned on 64-bit Windows
# (its bug 54412), so the AVX codelets' aligned moves of spilled registers are assembled as
# unaligned ones. The compiler is the toolchain file's.
echo "build-deps: fftw3"
fftw_source="$(fetch_source fftw3 "$work/fftw3")"
compiler=x86_64-w64-mingw32-gcc-posix
command -v ccache >/dev/null && compiler="ccache $compiler"
mkdir -p "$work/fftw3/build"
(cd "$work/fftw3/build" \
    && "$fftw_source/configure" --host=x86_64-w64-mingw32 --prefix="$PREFIX" --enable-single --enable-sse --enable-avx \
        --with-our-malloc --enable-static --disable-shared --disable-fortran --disable-doc \
        CC="$compiler" CFLAGS="-O2 -Wa,-muse-unaligned-vector-move" \
    && make -j"$(nproc)" && make install) >"$work/fftw3.log" 2>&1 \
    || { tail -30 "$work/fftw3.log"; exit 1; }

# JUCE's JPEG reader includes the library's internal header and names the library's own
# 'boolean' type, which jconfig.h leaves out on Windows when <rpcndr.h> came first (JUCE's
# headers include it); the type is unsigned char either way.
cp "$work"/libjpeg-turbo/*/jpegint.h "$PREFIX/include/"
sed -i 's|^#ifndef __RPCNDR_H__.*|#if 1|' "$PREFIX/include/jconfig.h"

echo "$SIGNATURE" >"$STAMP"
