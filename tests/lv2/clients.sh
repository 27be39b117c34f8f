#!/usr/bin/env bash
# LUMIVOX in the LV2 clients of Debian 12, each driven as its users drive it, against
# lumivox-render: the sound of the default settings, or of a factory preset, is the same.
# Usage: clients.sh CLIENT LV2_DIR RENDERER OUT_DIR
#   validate   lv2_validate (lv2-dev, sordi) finds no error in the bundle's description
#   lv2file    two factory presets rendered by lv2file, each as lumivox-render --preset renders it
#   preset-1.8.1  a user preset that Ardour saved with LUMIVOX 1.8.1 (fixtures/1.8.1), rendered by
#              lv2file as lumivox-render renders the state inside it
#   ffmpeg     ffmpeg's lv2 filter renders the default sound
#   gstreamer  a gst-launch-1.0 pipeline through LUMIVOX's element renders the default sound
#   jalv       jalv on a JACK server of the test's own (dummy driver) loads a factory preset from
#              its console and plays a click track through it, at the level lumivox-render gives
#              the same clicks with that preset
#   pipewire   a PipeWire daemon of the test's own (private runtime folder, dummy driver) with a
#              filter chain holding LUMIVOX plays a file through it into a recording, and is
#              still running afterwards
# LV2_DIR holds the bundle LUMIVOX.lv2 and nothing else, so no other plug-in is loaded.
set -euo pipefail
CLIENT="$1" LV2_DIR="$(cd "$2" && pwd)" RENDER="$3" OUT="$4" # lilv takes no relative folder
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
. "$HERE/../support/script-support.sh"
[ "$CLIENT" != jalv ] || isolate_jack "$@"
URI="https://lumivox.audio/plugins/lumivox"
SAME=(/usr/bin/python3 "$HERE/same-sound.py")
LIMIT=1e-5 # -100 dBFS: the reference outputs' own bound

fail() { echo "lv2-clients $CLIENT: $*" >&2; exit 1; }
mkdir -p "$OUT"
rm -rf "${OUT:?}"/*
work="$(mktemp -d /tmp/lumivox-lv2-clients-XXXXXX)"
stop_at_exit "$work"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export LV2_PATH="$LV2_DIR"
mkdir -p "$HOME"

# Three seconds of pink noise (left) and a 220 Hz sine (right), 32-bit float at 48 kHz.
sox -n -r 48000 -c 2 -b 32 -e floating-point "$work/in.wav" synth 3 pinknoise sine 220 vol 0.3
latency_of() { /usr/bin/python3 -c 'import json,sys; print(json.load(sys.stdin)["latencySamples"])'; }

case "$CLIENT" in
validate)
    lv2_validate "$LV2_DIR"/LUMIVOX.lv2/*.ttl >"$OUT/validate.log" 2>&1 || true
    found="$(grep -E '^Found [0-9]+ errors' "$OUT/validate.log" || true)"
    echo "lv2_validate: ${found:-no verdict}"
    [[ "$found" == "Found 0 errors"* ]] || { grep -A3 '^error' "$OUT/validate.log" | head -40 >&2; fail "the description has errors, see $OUT/validate.log"; }
    ;;
lv2file)
    status=0
    for preset in "NEON ORBIT" "Candy Chrome"; do
        name="${preset// /-}"
        latency="$("$RENDER" --preset "$preset" --json "$work/in.wav" "$OUT/$name-reference.wav" | latency_of)"
        timeout 120 lv2file -P "$preset" -i "$work/in.wav" -o "$OUT/$name.wav" "$URI" >"$OUT/$name.log" 2>&1 \
            || fail "lv2file with $preset failed: $(tail -3 "$OUT/$name.log")"
        "${SAME[@]}" "$OUT/$name.wav" "$OUT/$name-reference.wav" "$latency" "$LIMIT" "lv2file, $preset" || status=1
    done
    exit $status
    ;;
preset-1.8.1)
    export LV2_PATH="$LV2_DIR:$HERE/fixtures/1.8.1"
    preset="$HERE/fixtures/1.8.1/LUMIVOX_mine.lv2/mine.ttl"
    python3 "$HERE/../ardour/compare.py" lv2state "$preset" "$work/mine.state"
    latency="$("$RENDER" --state-in "$work/mine.state" --json "$work/in.wav" "$OUT/reference.wav" | latency_of)"
    timeout 120 lv2file -P mine -i "$work/in.wav" -o "$OUT/mine.wav" "$URI" >"$OUT/mine.log" 2>&1 \
        || fail "lv2file with the preset mine failed: $(tail -3 "$OUT/mine.log")"
    "${SAME[@]}" "$OUT/mine.wav" "$OUT/reference.wav" "$latency" "$LIMIT" "lv2file, the user preset \"mine\" saved by Ardour with 1.8.1"
    ;;
ffmpeg)
    latency="$("$RENDER" --json "$work/in.wav" "$OUT/reference.wav" | latency_of)"
    # The filter graph takes the URI's colon escaped twice: once for the graph, once for the option.
    timeout 120 ffmpeg -nostdin -hide_banner -loglevel error -y -i "$work/in.wav" -af 'lv2=p=https\\://lumivox.audio/plugins/lumivox' \
        -c:a pcm_f32le "$OUT/ffmpeg.wav" >"$OUT/ffmpeg.log" 2>&1 || fail "ffmpeg failed: $(tail -3 "$OUT/ffmpeg.log")"
    "${SAME[@]}" "$OUT/ffmpeg.wav" "$OUT/reference.wav" "$latency" "$LIMIT" "ffmpeg's lv2 filter, default sound"
    ;;
gstreamer)
    export GST_REGISTRY="$work/gst-registry.bin"
    latency="$("$RENDER" --json "$work/in.wav" "$OUT/reference.wav" | latency_of)"
    element="$(gst-inspect-1.0 2>/dev/null | sed -n 's/^lv2: *\([^:]*\): LUMIVOX$/\1/p')"
    [ -n "$element" ] || fail "GStreamer lists no LUMIVOX element (gst-inspect-1.0 lv2: $(gst-inspect-1.0 lv2 2>&1 | tail -3))"
    timeout 120 gst-launch-1.0 -q filesrc location="$work/in.wav" ! wavparse ! audioconvert ! audio/x-raw,format=F32LE \
        ! "$element" ! audioconvert ! audio/x-raw,format=F32LE ! wavenc ! filesink location="$OUT/gstreamer.wav" \
        >"$OUT/gstreamer.log" 2>&1 || fail "the pipeline failed: $(tail -3 "$OUT/gstreamer.log")"
    "${SAME[@]}" "$OUT/gstreamer.wav" "$OUT/reference.wav" "$latency" "$LIMIT" "GStreamer's $element, default sound"
    ;;
jalv)
    export JACK_DEFAULT_SERVER=lumivox-jalv # a name of its own, and the same each run: a dead one's place is taken again
    jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 >"$OUT/jackd.log" 2>&1 &
    pids+=($!)
    jack_wait -w -t 60 >/dev/null 2>&1 || fail "the JACK server did not start: $(tail -3 "$OUT/jackd.log")"
    has_ports() { jack_lsp 2>/dev/null | grep -q "^$1:"; }
    # jalv reads console commands from its standard input, held open here on descriptor 3.
    mkfifo "$work/console"
    stdbuf -oL jalv -x -n lumivox "$URI" <"$work/console" >"$OUT/jalv.log" 2>&1 &
    pids+=($!)
    exec 3>"$work/console"
    wait_until 60 has_ports lumivox || fail "jalv did not start: $(tail -3 "$OUT/jalv.log")"
    # The preset's URI from jalv's own list ("URI (label)"); jalv lists the controls again once
    # it has applied a preset, with the plug-in's processing paused around the restore.
    listings() { grep -c '^[> ]*lumivox_cutoff = ' "$OUT/jalv.log" || true; }
    has_line() { grep -q "$1" "$OUT/jalv.log"; }
    echo presets >&3
    wait_until 60 has_line '(NEON ORBIT)$' || fail "jalv lists no preset NEON ORBIT"
    preset="$(sed -n 's/^[> ]*\([^ ]*\) (NEON ORBIT)$/\1/p' "$OUT/jalv.log" | head -1)"
    before="$(listings)"
    echo "preset $preset" >&3
    applied() { [ "$(listings)" -gt "$before" ]; }
    wait_until 60 applied || fail "jalv did not apply the preset $preset"
    # The recording starts before the clicks reach the plug-in, so it holds everything the
    # plug-in was given: the clicks (channel 1) and what came out (2 and 3).
    jack_metro -n metro -b 240 -f 660 -A 0.5 -D 20 >/dev/null 2>&1 &
    pids+=($!)
    wait_until 60 has_ports metro || fail "the click track did not start"
    timeout 120 jack_rec -b 32 -f "$OUT/recording.wav" -d 4 metro:240_bpm lumivox:audio_out_1 lumivox:audio_out_2 >"$OUT/rec.log" 2>&1 &
    recorder=$!
    pids+=("$recorder")
    recording() { jack_lsp -c 2>/dev/null | grep -A1 '^metro:240_bpm' | grep -q '^ *jackrec:'; }
    wait_until 60 recording || fail "jack_rec did not start"
    jack_connect metro:240_bpm lumivox:audio_in_1
    jack_connect metro:240_bpm lumivox:audio_in_2
    wait "$recorder" || fail "jack_rec failed: $(tail -3 "$OUT/rec.log")"
    sox "$OUT/recording.wav" -e floating-point "$work/clicks.wav" remix 1 1
    sox "$OUT/recording.wav" -e floating-point "$OUT/jalv.wav" remix 2 3
    "$RENDER" --preset "NEON ORBIT" "$work/clicks.wav" "$OUT/reference.wav" >/dev/null
    "${SAME[@]}" level-from-onset "$OUT/jalv.wav" "$OUT/reference.wav" 2 "jalv with the preset NEON ORBIT, on JACK"
    ;;
pipewire)
    export PIPEWIRE_RUNTIME_DIR="$work/run" XDG_RUNTIME_DIR="$work/run" PIPEWIRE_REMOTE=pipewire-0
    mkdir -p "$work/run"
    "$RENDER" --json "$work/in.wav" "$OUT/reference.wav" >/dev/null
    sed "s|@URI@|$URI|" "$HERE/filter-chain.conf" >"$work/pipewire.conf"
    pipewire -c "$work/pipewire.conf" >"$OUT/pipewire.log" 2>&1 &
    daemon=$!
    pids+=("$daemon")
    has_node() { timeout 10 pw-cli info "$1" >/dev/null 2>&1; }
    has_port() { timeout 10 pw-link -io 2>/dev/null | grep -qx "$1"; }
    wait_until 60 has_node lumivox.out || fail "the daemon did not start the filter chain: $(tail -5 "$OUT/pipewire.log")"
    # No session manager runs here: the test gives the nodes their ports and links them, as
    # WirePlumber would.
    format='format: { mediaType: audio, mediaSubtype: raw, format: F32P, rate: 48000, channels: 2, position: [ FL, FR ] }'
    ports() { timeout 10 pw-cli set-param "$1" PortConfig "{ direction: $2, mode: dsp, $format }" >/dev/null; }
    ports lumivox.in Input
    ports lumivox.out Output
    pw-record --rate 48000 --channels 2 --format f32 -P '{ node.name = "lumivox-test-record" }' "$OUT/pipewire.wav" >"$OUT/record.log" 2>&1 &
    recorder=$!
    pids+=("$recorder")
    pw-play -P '{ node.name = "lumivox-test-play" }' "$work/in.wav" >"$OUT/play.log" 2>&1 &
    player=$!
    pids+=("$player")
    wait_until 60 has_node lumivox-test-record && wait_until 60 has_node lumivox-test-play || fail "pw-record or pw-play did not start"
    ports lumivox-test-play Output
    ports lumivox-test-record Input
    for c in FL FR; do
        wait_until 60 has_port "lumivox-test-play:output_$c" && wait_until 60 has_port "lumivox-test-record:input_$c" \
            || fail "the player's or recorder's ports did not appear"
        pw-link "lumivox-test-play:output_$c" "lumivox.in:playback_$c"
        pw-link "lumivox.out:capture_$c" "lumivox-test-record:input_$c"
    done
    # The player ends with its file, once the server has taken all of it through the chain.
    played() { ! kill -0 "$player" 2>/dev/null; }
    wait_until 120 played || fail "the file did not play through within 120 s"
    kill -0 "$daemon" 2>/dev/null || fail "the PipeWire daemon is gone: $(grep -v acquire_rt "$OUT/pipewire.log" | tail -5)"
    has_node lumivox.in || fail "the daemon no longer answers"
    kill -INT "$recorder"
    wait "$recorder" 2>/dev/null || true
    echo "PASS the PipeWire daemon ran the filter chain through the whole file and is still running"
    "${SAME[@]}" level "$OUT/pipewire.wav" "$OUT/reference.wav" 2.5 "the recording through PipeWire's filter chain"
    ;;
*)
    echo "usage: clients.sh validate|lv2file|preset-1.8.1|ffmpeg|gstreamer|jalv|pipewire LV2_DIR RENDERER OUT_DIR" >&2
    exit 2
    ;;
esac
