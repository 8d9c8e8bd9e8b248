#!/usr/bin/env bash
# The real window program over a share with a folder whose lookup never
# answers. Started in the share, its folder panes list what answers and
# give up on that folder after the fixed wait: the window comes, a scan
# ends (this share holds every call in a folder behind a lookup there that
# hangs, so the scan's listing does not answer either), and Exit ends the
# program. Started in that folder itself, it says the folder could not be
# entered after the same wait and comes up where it was started from.
# Started inside a folder whose listing never answers, the window comes at
# once and its panes fill after their wait. A folder that answers the
# change into it only after that wait stays unchanged into. A thread the
# kernel holds in the lookup may keep the program a zombie until the
# share's server goes.
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
. "$(dirname "$0")/../support/slow-share.sh"
morelle=$2 samples=$3
window_share_fixture "$samples"
mkdir "$top/files/inner"

# Mounts the share afresh with the options given, --hang-lookup inner
# unless told, every name but the folder's looked up already: a lookup
# that hangs holds the later lookups in the same folder.
mount_fresh() {
    cd /
    unmount_share "$mountpoint"
    mount_share "$top/files" "$mountpoint" "${@:---hang-lookup=inner}"
    for name in "$top"/files/*.*; do
        stat "$mountpoint/${name##*/}" >/dev/null
    done
}

# The window titled $1, waited for longer than each pane's fixed wait.
wait_long_for_window() { wait_for_window "$1" 250; }

# Clicks Start, then Exit while the scan may still wait, and waits for the
# end: Exit takes effect once the scan has ended. Callers find the window
# first, on a line of its own, so that a window that never comes ends the
# test.
start_and_exit() {
    local window=$1 what=$2 menu
    menu=$(($(xwininfo -id "$window" | awk '/^  Height:/ {print $2}') - 315))
    xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
    sleep 1
    xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
    wait_done "$pid" 20 || fail "$what: morelle still running after Start and Exit"
    echo "ok $what: the window came, the scan ended, Exit ended the program"
}

mount_fresh
(cd "$mountpoint" && exec "$morelle") &
pid=$!
window=$(wait_long_for_window 'Morelle for Windows95/NT')
start_and_exit "$window" "started in the share"

# Started in the folder that never answers: the box that says so comes
# first, then the window, in the folder it was started from, the share.
mount_fresh
(cd "$mountpoint" && exec "$morelle" inner) &
pid=$!
box=$(wait_long_for_window morelle)
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
window=$(wait_long_for_window 'Morelle for Windows95/NT')
start_and_exit "$window" "started in the folder"

# Started inside a folder whose listing never answers: the window comes
# long before the panes' wait is over (waiting for it first took both
# panes' waits one after the other).
mount_fresh --hang-list inner
(cd "$mountpoint/inner" && exec "$morelle") &
pid=$!
window=$(wait_for_window 'Morelle for Windows95/NT' 25)
start_and_exit "$window" "started inside a folder that lists nothing"

# Started in a folder that answers the change into it only after the
# fixed wait: the box says so, and the working directory stays where the
# program was started, also once the answer has come.
mount_fresh --late-access inner --late 8
(cd "$mountpoint" && exec "$morelle" inner) &
pid=$!
box=$(wait_long_for_window morelle)
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
window=$(wait_long_for_window 'Morelle for Windows95/NT')
sleep 5
working=$(readlink "/proc/$pid/cwd")
[ "$working" = "$mountpoint" ] || fail "the late answer changed the working directory to $working"
echo "ok: a change answered late left the working directory in $working"
start_and_exit "$window" "started in a folder answering late"
