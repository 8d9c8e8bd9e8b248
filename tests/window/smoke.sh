#!/usr/bin/env bash
# The real program under a virtual X server, in a folder of its own: its
# window appears with its title and the size of its client area; Start
# lists a file with a hostile name, a double-click on its row hands exactly
# that file's full path to the desktop opener (a stand-in that records its
# arguments, on a desktop that registers no application at all) and runs
# nothing else; Exit ends the program with status 0.
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
morelle=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/folder"
private_desktop "$work/desktop"

# The stand-in opener writes each argument it gets, ended by a zero byte.
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\0' "\$@" >"$work/opened.part" && mv "$work/opened.part" "$work/opened"
STANDIN
chmod +x "$work/bin/xdg-open"
name=$'-n $(touch pwned); a\xff\nb.jpg'
printf 'not a picture' >"$work/folder/$name"

cd "$work/folder"
PATH="$work/bin:$PATH" "$morelle" &
pid=$!

window=$(wait_for_window 'Morelle for Windows95/NT')

info=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
echo "window $window: ${width}x${height}"
# The client area is 480 x 315 below the menu bar, which is a line of text.
if [ "$width" -ne 480 ] || [ "$height" -le 315 ] || [ "$height" -gt 355 ]; then
    fail "unexpected window size ${width}x${height}"
fi
menu=$((height - 315))

# Start stands at 8,72 and Exit at 88,72 (75 x 25 each) in the client area;
# the result list's first row lies just below its headings at 0,120.
xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
xdotool mousemove --window "$window" 40 $((menu + 148)) click --repeat 2 --delay 80 1
opened() { [ -e "$work/opened" ]; }
wait_for opened || fail "the opener was not started"
expected=$(printf '%s\0' "$work/folder/$name" | od -An -tx1)
received=$(od -An -tx1 <"$work/opened")
[ "$received" = "$expected" ] || fail "the opener got other arguments:$received"
[ ! -e "$work/folder/pwned" ] || fail "the file name was run as a command"

xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
wait_for program_ended || fail "morelle still running after Exit"
wait "$pid"
