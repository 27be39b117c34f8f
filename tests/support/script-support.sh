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
