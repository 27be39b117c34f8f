# Sourced by the test scripts that start other processes: they wait for what they need to see,
# never for a fixed time, so a loaded machine only makes them slower.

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
