#!/usr/bin/env bash
# Starts the real program under a virtual X server in a folder of its own,
# finds its window by title, checks the size of its client area, clicks
# Exit and expects the program to end with status 0.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
morelle=$2
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

"$morelle" &
pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --name '^Morelle for Windows95/NT$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" || { echo "morelle ended before showing its window" >&2; exit 1; }
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "no window titled 'Morelle for Windows95/NT'" >&2
    kill "$pid"
    exit 1
fi

info=$(xwininfo -id "$window")
width=$(awk '/^  Width:/ {print $2}' <<<"$info")
height=$(awk '/^  Height:/ {print $2}' <<<"$info")
echo "window $window: ${width}x${height}"
# The client area is 480 x 315 below the menu bar, which is a line of text.
if [ "$width" -ne 480 ] || [ "$height" -le 315 ] || [ "$height" -gt 355 ]; then
    echo "unexpected window size ${width}x${height}" >&2
    kill "$pid"
    exit 1
fi

# Exit stands at 88,72 (75 x 25) in the client area, below the menu bar.
menu=$((height - 315))
xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "morelle still running after Exit" >&2
    kill "$pid"
    exit 1
fi
wait "$pid"
