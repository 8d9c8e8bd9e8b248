#!/usr/bin/env bash
# The real window program over a share whose last file never answers its
# open: after Start the window draws the rows read so far while the scan
# waits for that file, the scan ends after its fixed wait, and Exit then
# ends the program (a thread the kernel holds in the open may keep it a
# zombie until the share's server goes).
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
. "$(dirname "$0")/../support/slow-share.sh"
morelle=$2 samples=$3
window_share_fixture "$samples"
# Listed last: the share lists its names in byte order.
cp "$samples/logo87.gif" "$top/files/zz-never-opens.gif"
mount_share "$top/files" "$mountpoint" --hang-open zz-never-opens.gif

cd "$mountpoint"
"$morelle" &
pid=$!
window=$(wait_for_window 'Morelle for Windows95/NT')
height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
menu=$((height - 315))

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
