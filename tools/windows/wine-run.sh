#!/bin/sh
# Runs a program of the Windows build under Wine, in the prefix that ./lumivox test makes for
# the run and removes afterwards; it never falls back to the user's own ~/.wine.
if [ -z "${WINEPREFIX:-}" ]; then
    echo "wine-run: WINEPREFIX is not set; ./lumivox test makes a temporary one" >&2
    exit 2
fi
export WINEDEBUG="${WINEDEBUG:--all}"
export WINESERVER="${WINESERVER:-/usr/lib/wine/wineserver64}"
exec /usr/lib/wine/wine64 "$@"
