#!/usr/bin/env bash
# Runs COMMAND with a Wine prefix and a home folder made for the run and removed after it, for
# the Windows build's tests and benchmarks: Wine links the prefix's Desktop and Documents to
# $HOME, so neither the user's own Wine nor their home is read or written.
set -euo pipefail

[ $# -gt 0 ] || { echo "usage: with-wine-prefix.sh COMMAND [ARGS...]" >&2; exit 2; }
work="$(mktemp -d /tmp/lumivox-wine-XXXXXX)"
export WINEPREFIX="$work/prefix" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export WINEDEBUG=-all WINESERVER=/usr/lib/wine/wineserver64
# No Mono or Gecko: the prefix would otherwise offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME" "$WINEPREFIX"

cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

wine="$(dirname "${BASH_SOURCE[0]}")/wine-run.sh"
if ! "$wine" wineboot -i >"$work/wineboot.log" 2>&1; then
    cat "$work/wineboot.log" >&2
    exit 1
fi
# The new prefix's services settle and its server ends; then one server for the whole run,
# each test being a short Wine process of its own (a server kept from before the prefix was
# made left two sets of services behind, and COM's RpcSs stopped answering after a minute).
# The services start again here, where their output goes to the log: started by a test they
# would hold its output pipe open, and ctest would wait for it.
"$WINESERVER" -w
"$WINESERVER" -p
"$wine" wineboot >>"$work/wineboot.log" 2>&1
"$@"
