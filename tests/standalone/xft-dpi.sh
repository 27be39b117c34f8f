#!/usr/bin/env bash
# The standalone app on a virtual X display that announces its density only through Xft.dpi
# in the X resources (the KDE and plain-X way): at 192 dpi the window opens at 200 % (twice
# the default 920 x 580), without the resource at 100 %.
# Usage: xft-dpi.sh APP   (needs Xvfb, x11-utils, xdotool)
set -euo pipefail
APP="$1"
. "$(dirname "$0")/../support/script-support.sh"

work="$(mktemp -d /tmp/lumivox-xft-dpi-XXXXXX)"
server=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "xft-dpi: $*" >&2; exit 1; }

# A display number no X server holds (xvfb-run -a counts down from 99, so look above it).
free="$(free_display 300)"
# -noreset: without it the server forgets the root window's resources when xprop disconnects.
Xvfb ":$free" -screen 0 3000x2000x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
server=$!
wait_until 60 xdpyinfo -display ":$free" >/dev/null 2>&1 || fail "Xvfb did not start"

app_window() {
    window="$(DISPLAY=":$free" xdotool search --onlyvisible --name LUMIVOX 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ]
}
sized() { # MIN-WIDTH MAX-WIDTH MIN-HEIGHT
    eval "$(DISPLAY=":$free" xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    [ "$WIDTH" -ge "$1" ] && [ "$WIDTH" -le "$2" ] && [ "$HEIGHT" -ge "$3" ]
}

check() { # LABEL RESOURCES MIN-WIDTH MAX-WIDTH MIN-HEIGHT
    local label="$1" resources="$2" minw="$3" maxw="$4" minh="$5"
    if [ -n "$resources" ]; then
        xprop -display ":$free" -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$resources"
    else
        xprop -display ":$free" -root -remove RESOURCE_MANAGER
    fi
    rm -rf "$work/home"
    mkdir -p "$work/home"
    DISPLAY=":$free" HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" "$APP" >"$work/app.log" 2>&1 &
    app=$!
    window=""
    wait_until 60 app_window || fail "$label: no window appeared: $(cat "$work/app.log")"
    # The window opens small and then takes the editor's size: the wait ends at the size expected,
    # or reports the size it stayed at.
    WIDTH=0 HEIGHT=0
    if wait_until 60 sized "$minw" "$maxw" "$minh"; then
        sleep 1 # a window that only passed through that size shows it now
        sized "$minw" "$maxw" "$minh" || true
    fi
    local width="$WIDTH" height="$HEIGHT"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=""
    [ "$width" -ge "$minw" ] && [ "$width" -le "$maxw" ] && [ "$height" -ge "$minh" ] \
        || fail "$label: window ${width} x ${height}, expected ${minw} to ${maxw} wide and at least ${minh} high"
    echo "xft-dpi: $label: window ${width} x ${height}"
}

check "Xft.dpi 192" $'Xft.antialias:\t1\nXft.dpi:\t192\n' 1840 1900 1160
check "no Xft.dpi" "" 920 980 580
