#!/usr/bin/env bash
# The real program driven from the keyboard alone, as a user drives it, on
# a desktop with a seat: under a virtual X server with a window manager
# (openbox), or, with "wayland" as second argument, under weston, run as a
# window of that X server so that its seat's keyboard is the server's.
# Tabs reach Start and Return scans; Tabs and Down reach the result list's
# row and Return opens it; F1 brings up the help window and Escape closes it;
# Alt+H, A brings up the version box and Escape closes it; each time the
# focus is back on the result list, so that the next Return opens the row
# again, and the window's shortcuts work (Alt+H after the help window, F1
# after the version box). Shift+Tab, then Space on Exit end the program
# with status 0.
#
#   tests/window/keyboard.sh MORELLE [wayland]
#
# Where openbox, or weston and the toolkit's Wayland platform, are missing,
# says so and ends with status 77, which ctest counts as skipped.
set -euo pipefail

. "$(dirname "$0")/../support/real-window.sh"
morelle=$(realpath "$2")
platform=${3:-x11}
me="keyboard ($platform)"
work=$(mktemp -d)
helpers=()
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    for process in "${helpers[@]}"; do
        kill "$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/bin" "$work/folder"

skip() {
    echo "$me: skipped: $*" >&2
    exit 77
}

# The window manager or the compositor finds its own settings and themes:
# the private desktop below is the program's alone.
if [ "$platform" = wayland ]; then
    command -v weston >/dev/null || skip "weston is not installed (scripts/packages/wayland)"
    compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
        skip "the toolkit's Wayland platform (qt6-wayland) is not installed"
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=morelle-keyboard QT_QPA_PLATFORM=wayland
    weston --backend=x11-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
        --width=800 --height=600 --idle-time=0 >"$work/weston.log" 2>&1 &
    helpers+=($!)
    socket_up() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
    wait_for socket_up || fail "weston did not start: $(cat "$work/weston.log")"
    # The server's keyboard goes to the window under the pointer: weston's
    # own, which stands at the screen's top left corner.
    xdotool mousemove 400 300
    run=(env -u DISPLAY)
else
    command -v openbox >/dev/null || skip "openbox is not installed (scripts/packages/window-tests)"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    helpers+=($!)
    managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for managed || fail "openbox did not start: $(cat "$work/openbox.log")"
    run=(env)
fi
private_desktop "$work/desktop"

# The desktop registers no application, so the file goes to the desktop
# opener: a stand-in that adds a line with its argument for each file.
cat >"$work/bin/xdg-open" <<STANDIN
#!/bin/sh
printf '%s\n' "\$1" >>"$work/opened"
STANDIN
chmod +x "$work/bin/xdg-open"
# A GIF of 2 x 1 pixels.
printf 'GIF89a\002\000\001\000\000\000\000;' >"$work/folder/a.gif"

# The log is there before the program starts: the shell opens it for the
# program only once it has forked.
log=$work/client.log
: >"$log"
cd "$work/folder"
PATH="$work/bin:$PATH" WAYLAND_DEBUG=client "${run[@]}" "$morelle" 2>"$log" &
pid=$!

# shown TITLE: a window titled TITLE is on the screen. focused TITLE: the
# keyboard goes to that window. menu_shown: a menu has popped up.
if [ "$platform" = wayland ]; then
    # The program's requests and the compositor's events, as the Wayland
    # library writes them: a toplevel is titled, then destroyed when its
    # window closes; the keyboard enters and leaves surfaces. An object's
    # number is used again once the object is destroyed.
    toplevel() {
        grep -o "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$log" | tail -n 1 | sed 's/\.set_title.*//'
    }
    # The log from the last line that holds the text $1.
    from_last() {
        local line
        line=$(grep -nF -- "$1" "$log" | tail -n 1 | cut -d: -f1)
        [ -n "$line" ] && tail -n +"$line" "$log"
    }
    surface_of() {
        local xdg_surface
        xdg_surface=$(grep -o "xdg_surface@[0-9]*\.get_toplevel(new id $1)" "$log" | tail -n 1 |
            sed 's/\.get_toplevel.*//')
        [ -n "$xdg_surface" ] || return 0
        grep -o "get_xdg_surface(new id $xdg_surface, wl_surface@[0-9]*)" "$log" | tail -n 1 |
            sed 's/.*, \(wl_surface@[0-9]*\))/\1/'
    }
    shown() {
        local window
        window=$(toplevel "$1")
        [ -n "$window" ] && ! from_last "$window.set_title(\"$1\")" | grep -qF "$window.destroy()"
    }
    focused() {
        local surface
        surface=$(surface_of "$(toplevel "$1")")
        [ -n "$surface" ] &&
            grep -o "wl_keyboard@[0-9]*\.\(enter\|leave\)([0-9]*, wl_surface@[0-9]*" "$log" |
            tail -n 1 | grep -q "enter([0-9]*, $surface\$"
    }
    menu_shown() {
        local popup since
        popup=$(grep -o 'get_popup(new id xdg_popup@[0-9]*' "$log" | tail -n 1 | sed 's/.*new id //')
        [ -n "$popup" ] || return 1
        since=$(from_last "get_popup(new id $popup,")
        grep -qF "$popup.configure(" <<<"$since" && ! grep -qF "$popup.destroy()" <<<"$since"
    }
else
    shown() { [ -n "$(window_titled "$1")" ]; }
    focused() {
        local window
        window=$(window_titled "$1")
        [ -n "$window" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]
    }
    # A popup menu is a window of its own, of the menu type.
    menu_shown() {
        local window
        for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q 'MENU' && return 0
        done
        return 1
    }
fi
gone() { ! shown "$1"; }
keys() { xdotool key --delay 100 "$@"; }
opened_times() { [ -f "$work/opened" ] && [ "$(wc -l <"$work/opened")" -ge "$1" ]; }
main='Morelle for Windows95/NT'
help='Morelle ヘルプ 目次'
box='バージョン情報'

# Return on the result list opens the row, the time'th so far.
opens_the_row() {
    wait_for focused "$main" || fail "the main window did not get the keyboard $2"
    keys Return
    wait_for opened_times "$1" || fail "Return on the result list opened nothing $2"
    [ "$(sed -n "$1p" "$work/opened")" = "$work/folder/a.gif" ] ||
        fail "Return opened $(sed -n "$1p" "$work/opened") $2"
}

wait_for shown "$main" || fail "the main window did not appear"
wait_for focused "$main" || fail "the main window did not get the keyboard"
# The focus starts on the drive box: Start is three Tabs on, the result
# list two more. The list takes the focus with no current row; Down makes
# the first row current.
keys Tab Tab Tab Return
keys Tab Tab Down
opens_the_row 1 "after the scan"

# F1 brings up the help window and Escape closes it; $1 tells when. F1 is
# sent as its key, 67 in the server's keycodes: asked for the symbol F1,
# xdotool picks the first level of the key that carries it, which in newer
# keyboard data is one reached with Alt, and the program gets Alt+F1.
help_comes_and_goes() {
    keys 67
    wait_for shown "$help" || fail "F1 brought up no help window $1"
    wait_for focused "$help" || fail "the help window did not get the keyboard"
    keys Escape
    wait_for gone "$help" || fail "Escape left the help window open"
}

help_comes_and_goes "from the result list"
opens_the_row 2 "after the help window closed"

keys alt+h
wait_for menu_shown || fail "Alt+H brought up no menu after the help window closed"
keys a
wait_for shown "$box" || fail "Alt+H, A brought up no version box"
wait_for focused "$box" || fail "the version box did not get the keyboard"
keys Escape
wait_for gone "$box" || fail "Escape left the version box open"
opens_the_row 3 "after the version box closed"
help_comes_and_goes "after the version box closed"

wait_for focused "$main" || fail "the main window did not get the keyboard back"
keys shift+Tab space
wait_for program_ended || fail "morelle still running after Space on Exit"
wait "$pid" || fail "morelle ended with status $?"
pid=
echo "$me: the window works from the keyboard alone"
