#!/usr/bin/env bash
# The standalone app on a real audio server: a JACK server with its dummy driver, the app
# set to JACK, a preset loaded, 60 s of audio through it, quit, started again with the saved
# state, and quit again. Screenshots of both runs go to OUT_DIR.
# Usage: jack-standalone.sh APP OUT_DIR   (needs jackd2, Xvfb, xdotool, imagemagick, sox)
set -euo pipefail
APP="$1" OUT="$2"
. "$(dirname "$0")/../support/script-support.sh"
isolate_jack "$@"
mkdir -p "$OUT"
rm -f "$OUT"/*.png "$OUT"/*.wav

home="$(mktemp -d /tmp/lumivox-jack-home-XXXXXX)"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
# A display number no X server holds (xvfb-run -a counts down from 99, so look above it).
export DISPLAY=":$(free_display 400)"
settings="$home/.config/LUMIVOX.settings"
mkdir -p "$home/.config"

stop_at_exit "$home"
fail() { echo "jack-standalone: $*" >&2; exit 1; }

Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
jackd --no-realtime -d dummy -r 48000 -p 256 >"$OUT/jackd.log" 2>&1 &
pids+=($!)
wait_until 60 xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start on $DISPLAY"
jack_wait -w -t 60 >/dev/null || fail "the JACK server did not start: $(tail -3 "$OUT/jackd.log")"

# The app's own settings file, pointing its audio at JACK.
cat >"$settings" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="system" audioInputDeviceName="system"
                 audioDeviceRate="48000.0" audioDeviceBufferSize="256"/>
  </VALUE>
</PROPERTIES>
XML

has_ports() { jack_lsp 2>/dev/null | grep -q "^$1:"; }
app_window() { window="$(xdotool search --onlyvisible --name '^LUMIVOX$' 2>/dev/null | head -1)" && [ -n "$window" ]; }
# The window at the editor's size or larger (920 x 580 and the title bar): the editor is in it.
at_editor_size() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH" -ge 920 ] && [ "$HEIGHT" -ge 580 ]
}
has_quit() { ! kill -0 "$app" 2>/dev/null; }

start_app() {
    "$APP" >>"$OUT/app.log" 2>&1 &
    app=$!
    wait_until 60 has_ports LUMIVOX || fail "the app did not connect to JACK"
    wait_until 60 app_window || fail "the app's window did not appear"
    wait_until 60 at_editor_size || fail "the app's window is ${WIDTH} x ${HEIGHT}, smaller than the editor"
}

quit_app() { # the window's own close button, as a person would
    xdotool mousemove $((X + WIDTH - 18)) $((Y + 14)) click 1
    wait_until 60 has_quit || fail "the app did not quit"
    wait "$app" || fail "the app quit with status $?"
}

# First run: fresh, input muted with the framework's notice; NEXT twice loads the second
# factory preset (the first is INIT).
start_app
import -window root "$OUT/1-first-start-input-muted.png"
for _ in 1 2; do
    xdotool mousemove $((X + 2 + 754)) $((Y + 58 + 28)) click 1
done
import -window root "$OUT/2-preset-loaded.png"
quit_app
grep -q 'name="filterState"' "$settings" || fail "quitting did not save the plug-in state"
grep -q 'name="shouldMuteInput" val="1"' "$settings" || fail "the input did not start muted"

# Second run: the saved state comes back; with the input unmuted, a click track goes through
# it for 60 s into a recording.
sed -i 's/name="shouldMuteInput" val="1"/name="shouldMuteInput" val="0"/' "$settings"
start_app
import -window root "$OUT/3-second-start-state-restored.png"
jack_metro -n metro -b 240 -f 660 -a 0.5 -d 20 >/dev/null 2>&1 &
pids+=($!)
wait_until 60 has_ports metro || fail "the click track did not start"
ins=$(jack_lsp | grep '^LUMIVOX:in' || true)
outs=$(jack_lsp | grep '^LUMIVOX:out' || true)
[ -n "$ins" ] && [ -n "$outs" ] || fail "the app has no JACK ports: $(jack_lsp | tr '\n' ' ')"
for port in $ins; do jack_connect metro:240_bpm "$port"; done
# A minute of the server's time, which a loaded machine may stretch well past a minute of ours.
timeout 240 jack_rec -f "$OUT/through-the-app.wav" -d 60 $outs >/dev/null 2>&1 || true
timeout 60 jack_rec -f "$OUT/click.wav" -d 2 metro:240_bpm >/dev/null 2>&1 || true
[ -s "$OUT/through-the-app.wav" ] || fail "nothing was recorded from the app"
length=$(soxi -D "$OUT/through-the-app.wav")
peak=$(sox "$OUT/through-the-app.wav" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
rms=$(sox "$OUT/through-the-app.wav" -n stat 2>&1 | awk '/RMS     amplitude/ {print $3}')
clickRms=$(sox "$OUT/click.wav" -n stat 2>&1 | awk '/RMS     amplitude/ {print $3}')
echo "jack-standalone: recorded ${length} s, peak ${peak}, RMS ${rms} (the click alone: RMS ${clickRms})"
awk -v l="$length" 'BEGIN { exit !(l >= 59) }' || fail "recorded only ${length} s"
awk -v p="$peak" 'BEGIN { exit !(p > 0.01) }' || fail "the app passed no audio (peak ${peak})"
import -window root "$OUT/4-after-a-minute-of-audio.png"
quit_app
rm -f "$OUT/through-the-app.wav" "$OUT/click.wav"
echo "jack-standalone: passed"
