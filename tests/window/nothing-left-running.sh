#!/usr/bin/env bash
# The real program under a virtual X server with no session bus, as it runs
# when started outside a desktop session: it scans a folder and is closed
# with Exit, and then nothing it started, nor anything started on its
# behalf (a session bus launched for the display), is left running. The
# processes are told by a mark in the environment the program was given,
# which everything started from it inherits.
set -euo pipefail

# shellcheck disable=SC2034 # read by real-window.sh
without_session_bus=1
. "$(dirname "$0")/../support/real-window.sh"
morelle=$2
work=$(mktemp -d)
mark="morelle-test-$$-$RANDOM$RANDOM"

# The processes, by id, whose environment carries the mark.
marked() {
    local process
    for process in /proc/[0-9]*; do
        if { tr '\0' '\n' <"$process/environ"; } 2>/dev/null | grep -qx "MORELLE_TEST_MARK=$mark"; then
            echo "${process#/proc/}"
        fi
    done
}

# Ends what the program left behind: these processes came from this test.
end_marked() {
    local left
    for left in $(marked); do
        kill "$left" 2>/dev/null || true
    done
}
trap 'end_marked; rm -rf "$work"' EXIT

mkdir "$work/folder" "$work/home"
private_desktop "$work/desktop"
printf 'GIF89a\x01\x00\x01\x00\x00\x00\x00;' >"$work/folder/a.gif"
[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "a session bus is set: $DBUS_SESSION_BUS_ADDRESS"
command -v dbus-launch >/dev/null || echo "note: no dbus-launch here, so no bus could be launched"

(cd "$work/folder" && HOME="$work/home" MORELLE_TEST_MARK="$mark" exec "$morelle") &
pid=$!
window=$(wait_for_window 'Morelle for Windows95/NT')
menu=$(($(xwininfo -id "$window" | awk '/^  Height:/ {print $2}') - 315))
# Start stands at 8,72 and Exit at 88,72 (75 x 25) in the client area.
xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
wait_for program_ended || fail "morelle still running after Exit"
wait "$pid" || fail "morelle ended with status $?"
pid=

left=$(marked)
if [ -n "$left" ]; then
    for process in $left; do
        echo "left running: $process $({ tr '\0' ' ' <"/proc/$process/cmdline"; } 2>/dev/null)" >&2
    done
    fail "the program left processes running after it ended"
fi
echo "nothing left running after Exit"
