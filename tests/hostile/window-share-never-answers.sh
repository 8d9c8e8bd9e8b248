#!/usr/bin/env bash
# The real window program over a share whose last file never answers its
# open: after Start the window draws the rows read so far while the scan
# waits for that file, the scan ends after its fixed wait, and Exit then
# ends the program (a thread the kernel holds in the open may keep it a
# zombie until the share's server goes). Then, over a share whose first
# file never answers its open or its read: a double-click on that file's
# row says it did not answer after the same wait, and Exit still works.
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
. "$(dirname "$0")/../support/slow-share.sh"
morelle=$2 samples=$3
window_share_fixture "$samples"
# Listed last and first: the share lists its names in byte order.
cp "$samples/logo87.gif" "$top/files/zz-never-opens.gif"
cp "$samples/logo87.gif" "$top/files/0-never-answers.gif"
mount_share "$top/files" "$mountpoint" --hang-open zz-never-opens.gif

cd "$mountpoint"
"$morelle" &
pid=$!
window=$(wait_for_window 'Morelle for Windows95/NT')
# Where the form's controls begin under the menu bar.
menu_height() {
    echo $(($(xwininfo -id "$1" | awk '/^  Height:/ {print $2}') - 315))
}
menu=$(menu_height "$window")

# How dark the list's first rows are drawn: 1 for a list with no row.
rows_shade() {
    import -window "$window" -crop "400x100+10+$((menu + 140))" +repage png:- |
        convert png:- -format '%[fx:mean]' info:
}
before=$(rows_shade)
xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
sleep 2
during=$(rows_shade)
[ "$during" != "$before" ] || fail "no row drawn while the scan waits (shade $during)"
echo "rows drawn while the scan waits: shade $before before Start, $during during the scan"

# Exit, clicked while the scan still waits, takes effect once it has ended.
xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
wait_done "$pid" 20 || fail "morelle still running after the scan and Exit"
echo "ok: the scan ended and Exit ended the program"

# A double-click on the row of a file whose open (or read) never answers:
# after the fixed wait the box says the file did not answer, and once it
# is closed Exit ends the program. A window that waited for the file on its
# own thread would show no box and never end.
for call in open read; do
    cd /
    unmount_share "$mountpoint"
    mount_share "$top/files" "$mountpoint" "--hang-$call" 0-never-answers.gif
    cd "$mountpoint"
    "$morelle" &
    pid=$!
    window=$(wait_for_window 'Morelle for Windows95/NT')
    menu=$(menu_height "$window")
    xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
    # Clicks wait for the scan to end, its wait for that file among them.
    sleep 7
    xdotool mousemove --window "$window" 100 $((menu + 145)) click --repeat 2 --delay 80 1
    box=$(wait_for_window 0-never-answers.gif 200)
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
    wait_done "$pid" 20 || fail "$call: morelle still running after the box and Exit"
    echo "ok $call: the double-click said the file did not answer and Exit ended the program"
done
