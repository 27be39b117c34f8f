#!/usr/bin/env bash
# The Windows app under Wine, on a display but with no audio device: it starts, shows its
# window with the editor and the framework's muted-input notice, and quits when closed.
# With a SCREENSHOT path, the window is saved there as PNG.
# usage: app-under-wine.sh APP [SCREENSHOT]   (WINEPREFIX and DISPLAY set by the caller)
set -euo pipefail

app="$1" screenshot="${2:-}"
. "$(dirname "$0")/../support/script-support.sh"
: "${WINEPREFIX:?}" "${DISPLAY:?}"
# Wine's sound drivers off: the app must start without any audio device.
export WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv,winepulse.drv,wineoss.drv=d"
fail() {
    echo "app-under-wine: $*" >&2
    exit 1
}

"$(dirname "$0")/../../tools/windows/wine-run.sh" "$app" >/dev/null 2>&1 &
app_pid=$!
trap 'kill $app_pid 2>/dev/null || true' EXIT

window="" width=0 height=0
app_window() {
    kill -0 "$app_pid" 2>/dev/null || fail "the app quit before it showed a window"
    window="$(xdotool search --onlyvisible --name '^LUMIVOX$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ]
}
at_editor_size() {
    read -r width height < <(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    [ "${width:-0}" -ge 800 ] && [ "${height:-0}" -ge 520 ]
}
has_quit() { ! kill -0 "$app_pid" 2>/dev/null; }

wait_until 120 app_window || fail "no window named LUMIVOX within 120 s"
wait_until 60 at_editor_size || fail "the window is ${width}x${height}, smaller than the editor"

if [ -n "$screenshot" ]; then
    sleep 3 # the picture shows the editor's first paint and the notice
    import -window "$window" "$screenshot"
fi

# The close button the framework draws at the right of its title bar, clicked as a user would.
xdotool mousemove --window "$window" $((width - 20)) 16 click 1
wait_until 60 has_quit || fail "the app did not quit within 60 s of its window being closed"
wait "$app_pid" || fail "the app quit with status $?"
echo "app-under-wine: a ${width}x${height} window; closed cleanly"
