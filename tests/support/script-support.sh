# Sourced by the test scripts that start other processes: they wait for what they need to see,
# never for a fixed time, so a loaded machine only makes them slower, and they leave nothing
# running or lying about.

# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND every tenth of a second until it succeeds;
# fails once SECONDS have passed without that.
wait_until() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# free_display FIRST: the first X display number from FIRST up that no server holds.
free_display() {
    local n="$1"
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    echo "$n"
}

# stop_at_exit FOLDER: when the script exits, the processes it listed in pids are stopped and
# FOLDER (its scratch folder) is removed.
pids=()
stop_at_exit() {
    scratch_folder="$1"
    trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$scratch_folder"' EXIT
}

# isolate_jack "$@" (from the top of a script, with the script's own arguments): runs the script
# again in a mount namespace of its own, with an empty /dev/shm. Every JACK server on the machine
# registers in /dev/shm, and one that died unclean keeps its place there for good: after eight
# of them no server starts at all, the machine's or a test's. Where the machine allows no
# namespace (not root), the script goes on with the machine's /dev/shm.
isolate_jack() {
    [ -z "${LUMIVOX_OWN_SHM:-}" ] || return 0
    unshare --mount --propagation private true 2>/dev/null || return 0
    export LUMIVOX_OWN_SHM=1
    exec unshare --mount --propagation private sh -c \
        'mount -t tmpfs -o mode=1777 lumivox-shm /dev/shm || echo "no /dev/shm of its own: the shared one is used" >&2; exec "$@"' \
        sh bash "$0" "$@"
}
