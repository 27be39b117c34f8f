# Sourced by the package scripts (ROOT set): the version, and the copyright and changelog files
# every package of the project carries.

lumivox_version() {
    sed -n 's/^project(LUMIVOX VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt"
}

# begin_package BUILD_DIR OUT_DIR STAGE: sets BUILD, OUT, version, arch, and stage, an emptied
# folder OUT/STAGE to assemble the package in.
begin_package() {
    BUILD="$1" OUT="$2"
    version="$(lumivox_version)"
    arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
    stage="$OUT/$3"
    rm -rf "$stage"
}

# write_package_docs DOC_DIR: copyright and changelog.gz into /usr/share/doc/PACKAGE of a stage.
write_package_docs() {
    local doc="$1" version
    version="$(lumivox_version)"
    mkdir -p "$doc"
    cat >"$doc/copyright" <<TXT
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: LUMIVOX
Source: https://lumivox.audio

Files: *
Copyright: 2026 the LUMIVOX authors
License: GPL-3
 This program is free software: you can redistribute it and/or modify it under the terms
 of the GNU General Public License, version 3, as published by the Free Software
 Foundation.
 .
 On Debian systems, the complete text of the GNU General Public License version 3 can be
 found in "/usr/share/common-licenses/GPL-3".
TXT
    printf 'lumivox (%s) unstable; urgency=medium\n\n  * Release %s.\n\n -- LUMIVOX authors <authors@lumivox.audio>  %s\n' \
        "$version" "$version" "$(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s)}")" \
        | gzip -9n >"$doc/changelog.gz"
}

# shared_library_depends PACKAGE BINARY...: the Depends that dpkg-shlibdeps finds for them.
shared_library_depends() {
    local package="$1" scratch
    shift
    scratch="$(mktemp -d)"
    mkdir -p "$scratch/debian"
    printf 'Source: lumivox\n\nPackage: %s\nArchitecture: any\n' "$package" >"$scratch/debian/control"
    (cd "$scratch" && dpkg-shlibdeps -O "$@" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
    rm -rf "$scratch"
}
