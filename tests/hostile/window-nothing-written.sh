#!/usr/bin/env bash
# The real window program under a virtual X server and the session bus the
# test runs in, with HOME and the XDG folders pointed at empty folders of its
# own: a scan, a sort, the About box and the opening of a listed file
# (through a stand-in opener that records what it was given) change nothing
# in the scanned folder, which is the working directory, in HOME or in the
# XDG folders, and run nothing that a name suggests. The only thing allowed
# to appear is fontconfig's own cache under XDG_CACHE_HOME, written by the
# system's font library.
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
morelle=$2
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
scanned=$top/scanned home=$top/home xdg=$top/xdg bin=$top/bin record=$top/record
mkdir -p "$scanned" "$home" "$xdg"/{config,cache,data,state,runtime} "$bin" "$record"
chmod 700 "$xdg/runtime"

# A small GIF under names that look like commands, options and addresses.
gif() { printf 'GIF89a\x02\x00\x03\x00\x00\x00\x00;'; }
for name in '$(touch ran-dollar).jpg' '`touch ran-backquote`.gif' ';touch ran-semicolon;.bmp' \
    '-x.jpg' 'http:a.jpg' 'file:b.gif' '--help.jpeg'; do
    gif >"$scanned/$name"
done

# The opener records its arguments, one per line, and nothing else. The
# desktop registers no application at all (no XDG data or config folder
# holds any), so the file goes to the opener.
cat >"$bin/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >"$record/opened"
SCRIPT
chmod +x "$bin/xdg-open"

snapshot() {
    find "$scanned" "$home" "$xdg" -path "$xdg/cache/fontconfig" -prune -o \
        -printf '%p %y %m %s %T@ %C@ %l\n' | sort
}
before=$(snapshot)

cd "$scanned"
env -i PATH="$bin:/usr/bin:/bin" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" HOME="$home" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    XDG_CONFIG_HOME="$xdg/config" XDG_CACHE_HOME="$xdg/cache" XDG_DATA_HOME="$xdg/data" \
    XDG_STATE_HOME="$xdg/state" XDG_RUNTIME_DIR="$xdg/runtime" \
    XDG_DATA_DIRS="$xdg/none" XDG_CONFIG_DIRS="$xdg/none" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" "$morelle" &
pid=$!

window=$(wait_for_window 'Morelle for Windows95/NT')
height=$(xwininfo -id "$window" | awk '/^  Height:/ {print $2}')
menu=$((height - 315))

# The program handles each input event to its end before it takes the next,
# so a step waits only where what comes next needs something shown first.
# Start (8,72 75x25), then a click on the name heading (the list starts at 0,120).
xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
xdotool mousemove --window "$window" 40 $((menu + 128)) click 1
# Help > About, by the menu's keys, and the box closed with Return.
xdotool windowfocus --sync "$window" key alt+h
menu_open() { [ "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)" -gt 1 ]; }
wait_for menu_open || fail "the Help menu did not open"
xdotool key a
box=$(wait_for_window 'バージョン情報')
xdotool windowfocus --sync "$box" key Return
box_closed() { [ -z "$(window_titled 'バージョン情報')" ]; }
wait_for box_closed || fail "the About box stayed"
# A double-click on the first row: after the ascending sort by name it is
# the one whose name begins with "$".
xdotool mousemove --window "$window" 40 $((menu + 143)) click --repeat 2 --delay 80 1
opener_ran() { [ -s "$record/opened" ]; }
wait_for opener_ran || fail "the opener was not started"
# Exit (88,72 75x25).
xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
wait_for program_ended || fail "morelle still running after Exit"
wait "$pid" || fail "morelle ended with status $?"

expected_open="$scanned/\$(touch ran-dollar).jpg"
[ "$(cat "$record/opened" 2>/dev/null)" = "$expected_open" ] ||
    fail "the opener got '$(cat "$record/opened" 2>/dev/null)', not '$expected_open'"
after=$(snapshot)
if [ "$before" != "$after" ]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "something was written"
fi
echo "nothing written; the opener got $expected_open"
