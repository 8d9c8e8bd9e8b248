# shellcheck shell=bash
# Sourced by the tests that drive the real window program under a virtual X
# server. The sourcing script sets pid to the program's process once it has
# started it.

# Runs the sourcing script again inside a virtual X server and a session
# bus of its own, so that the program finds a desktop session as a user's
# has one, whatever the machine has installed (without a session bus, the
# system's D-Bus library may start one of its own that writes under HOME).
# A script that sets without_session_bus before sourcing this one runs
# with no session bus at all, as a program started outside a desktop
# session does.
# The server picks its own display number: the first one whose every socket
# it can hold, and writes it when it is ready. A number chosen from the lock
# files in /tmp alone may belong to a server that this /tmp does not show (one
# in another mount namespace, which still holds the abstract socket that
# clients try first), and the program would then meet that server instead.
# The server never resets when its last client leaves (the test's program
# and xdotool come and go): with other tests' servers starting beside it, a
# reset now and then left it refusing the next program that started.
if [ "${1:-}" != --inside ]; then
    server=$(mktemp -d)
    mkfifo "$server/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$server/display" >"$server/log" 2>&1 &
    xvfb=$!
    status=0
    if ! read -r display <"$server/display"; then
        cat "$server/log" >&2
        echo "the virtual X server did not start" >&2
        status=1
    elif [ -n "${without_session_bus:-}" ]; then
        DISPLAY=:$display env -u DBUS_SESSION_BUS_ADDRESS "$0" --inside "$@" || status=$?
    else
        DISPLAY=:$display dbus-run-session -- "$0" --inside "$@" || status=$?
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" || true
    rm -rf "$server"
    exit "$status"
fi

pid=

fail() {
    echo "$*" >&2
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    exit 1
}

# shellcheck source=tests/support/wait-for.sh
. "$(dirname "${BASH_SOURCE[0]}")/wait-for.sh"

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

# Waits for the window titled $1 (for $2 tenths of a second, ten seconds
# unless told) and prints its id; fails when the program ends first or no
# such window comes.
wait_for_window() {
    local found=
    for _ in $(seq "${2:-100}"); do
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

# Points the desktop's folders into the folder $1, so that the program finds
# only the applications that a test registers there (none until it writes
# some); the file types still come from the system's type database.
private_desktop() {
    mkdir -p "$1/data/applications" "$1/config" "$1/home"
    ln -s /usr/share/mime "$1/data/mime"
    export XDG_DATA_HOME="$1/home" XDG_CONFIG_HOME="$1/config"
    export XDG_DATA_DIRS="$1/data" XDG_CONFIG_DIRS="$1/config"
}

# Registers the application $2 (a .desktop entry running the command $3) in
# the private desktop $1 as the default for each further argument, a type.
register_default() {
    local desktop=$1 id=$2 command=$3 type
    shift 3
    {
        printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\nMimeType=' "$id" "$command"
        printf '%s;' "$@"
        printf '\n'
    } >"$desktop/data/applications/$id.desktop"
    [ -e "$desktop/config/mimeapps.list" ] ||
        printf '[Default Applications]\n' >"$desktop/config/mimeapps.list"
    for type; do
        printf '%s=%s.desktop\n' "$type" "$id" >>"$desktop/config/mimeapps.list"
    done
}
