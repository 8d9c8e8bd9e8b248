#!/usr/bin/env bash
# The real program under a virtual X server, on a desktop of its own whose
# default application for GIF, JPEG and bitmap files is a recording viewer:
# a double-click on a row whose name is UTF-8, Shift-JIS or valid in no
# encoding starts the viewer with exactly that file's path. A bitmap name
# on a desktop that registers an application for no image type brings up
# the shell's message box, and the window still answers; so does a file
# that the desktop opener, on a desktop that registers nothing, fails to
# open.
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
morelle=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/folder"

# The viewer writes each argument it gets, ended by a zero byte.
cat >"$work/bin/recording-viewer" <<VIEWER
#!/bin/sh
printf '%s\0' "\$@" >"$work/opened.part" && /bin/mv "$work/opened.part" "$work/opened"
VIEWER
chmod +x "$work/bin/recording-viewer"
export PATH="$work/bin:$PATH"

gif() { printf 'GIF89a\x01\x00\x01\x00\x00\x00\x00;'; }

# Starts the program in the folder on the desktop $1 and waits for its window.
start() {
    (cd "$work/folder" && XDG_DATA_HOME="$1/home" XDG_CONFIG_HOME="$1/config" \
        XDG_DATA_DIRS="$1/data" XDG_CONFIG_DIRS="$1/config" "$morelle") &
    pid=$!
    window=$(wait_for_window 'Morelle for Windows95/NT')
    menu=$(($(xwininfo -id "$window" | awk '/^  Height:/ {print $2}') - 315))
    # Start stands at 8,72 (75 x 25) in the client area.
    xdotool mousemove --window "$window" 45 $((menu + 84)) click 1
}

# Double-clicks the only row, just below the headings of the list at 0,120.
double_click_row() {
    xdotool mousemove --window "$window" 40 $((menu + 148)) click --repeat 2 --delay 80 1
}

stop() {
    # Exit stands at 88,72 (75 x 25).
    xdotool mousemove --window "$window" 125 $((menu + 84)) click 1
    wait_for program_ended || fail "morelle still running after Exit"
    wait "$pid"
    pid=
}

opened() { [ -e "$work/opened" ]; }

# Waits for the message box titled $1, closes it with Return and waits
# until it is gone.
close_box() {
    local box
    box=$(wait_for_window "$1")
    echo "message box $box: $1"
    xdotool windowfocus --sync "$box" key Return
    box_gone() { [ -z "$(window_titled "$1")" ]; }
    wait_for box_gone "$1" || fail "the message box $1 stayed"
}

(
    private_desktop "$work/viewer-desktop"
    register_default "$work/viewer-desktop" recording-viewer "recording-viewer %f" \
        image/gif image/jpeg image/bmp
)
for name in '写真.gif' $'\xb1\xd9\xca\xde\xd1.gif' $'\xff\xfe\x80\xc3.gif'; do
    rm -f "$work/folder"/*
    gif >"$work/folder/$name"
    start "$work/viewer-desktop"
    double_click_row
    wait_for opened || fail "the viewer was not started for $(printf %q "$name")"
    expected=$(printf '%s\0' "$work/folder/$name" | od -An -tx1)
    received=$(od -An -tx1 <"$work/opened")
    [ "$received" = "$expected" ] || fail "the viewer got other arguments:$received"
    rm "$work/opened"
    stop
done

# A desktop whose JPEG handler is a shell command line with the file's path
# inside its quotes: the name reaches the shell as data, byte for byte, and
# the command in it never runs.
(
    private_desktop "$work/shell-desktop"
    register_default "$work/shell-desktop" shell-line \
        "sh -c \"printf '%%s\\\\n' %f > $work/echoed\"" image/jpeg
)
rm -f "$work/folder"/*
# shellcheck disable=SC2016 # the name holds a command, not to be expanded
name='x;touch INJECTED;$(touch INJECTED).jpg'
gif >"$work/folder/$name"
start "$work/shell-desktop"
double_click_row
echoed_or_injected() { [ -s "$work/echoed" ] || [ -e "$work/folder/INJECTED" ]; }
wait_for echoed_or_injected || fail "the shell command line was not started"
[ -e "$work/folder/INJECTED" ] && fail "a command in the file's name ran"
[ "$(cat "$work/echoed")" = "$work/folder/$name" ] ||
    fail "the shell got another name: $(cat "$work/echoed")"
stop

# A row whose name links to a file of the kernel that waits without end:
# the file is not read, the shell tells why, and the window answers.
rm -f "$work/folder"/*
ln -s /proc/kmsg "$work/folder/kmsg.jpg"
start "$work/shell-desktop"
double_click_row
box=$(wait_for_window 'kmsg.jpg')
xdotool windowfocus --sync "$box" key Return
kmsg_gone() { [ -z "$(window_titled 'kmsg.jpg')" ]; }
wait_for kmsg_gone || fail "the message box stayed"
[ -e "$work/echoed" ] && [ "$(cat "$work/echoed")" != "$work/folder/$name" ] &&
    fail "the kernel's log was handed to the handler"
stop

# A desktop whose only application opens plain text.
(
    private_desktop "$work/text-desktop"
    register_default "$work/text-desktop" recording-viewer "recording-viewer %f" text/plain
)
rm -f "$work/folder"/*
printf 'BM' >"$work/folder/a.bmp"
start "$work/text-desktop"
double_click_row
close_box a.bmp
opened && fail "the viewer was started without a registration"
stop

# A desktop that registers nothing at all: the file goes to the real
# xdg-open, which finds no way to open it here (no registration, no web
# browser) and ends with a failure; the window does not wait for it, and
# its failure comes up in the same box.
if command -v run-mailcap >/dev/null || command -v mimeopen >/dev/null; then
    echo "skipped the failing desktop opener: run-mailcap or mimeopen may open the file"
else
    (private_desktop "$work/empty-desktop")
    rm -f "$work/folder"/*
    gif >"$work/folder/a.gif"
    BROWSER=no-such-browser start "$work/empty-desktop"
    double_click_row
    close_box a.gif
    stop
fi
echo "opened by the desktop's registration; the shell told of the unregistered type and of the opener's failure"
