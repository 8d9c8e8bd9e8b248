# Sourced by the tests that drive the real window program under a virtual X
# server. The sourcing script sets pid to the program's process once it has
# started it.

# Runs the sourcing script again inside a virtual X server and a session
# bus of its own, so that the program finds a desktop session as a user's
# has one, whatever the machine has installed (without a session bus, the
# system's D-Bus library may start one of its own that writes under HOME).
if [ "${1:-}" != --inside ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" --inside "$@"
fi

pid=

fail() {
    echo "$*" >&2
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    exit 1
}

# Waits up to ten seconds for a command to succeed.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The window whose title is exactly $1 (compared here: xdotool's own
# pattern match misses titles that are not plain ASCII).
window_titled() {
    local candidate
    for candidate in $(xdotool search --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$candidate" 2>/dev/null)" = "$1" ]; then
            echo "$candidate"
            return
        fi
    done
}

# Waits for the window titled $1 and prints its id; fails when the program
# ends first or no such window comes.
wait_for_window() {
    local found=
    for _ in $(seq 100); do
        found=$(window_titled "$1")
        [ -n "$found" ] && break
        kill -0 "$pid" 2>/dev/null || fail "morelle ended early"
        sleep 0.1
    done
    [ -n "$found" ] || fail "no window titled '$1'"
    echo "$found"
}

# True once the program has ended.
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
