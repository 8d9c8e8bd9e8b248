#!/usr/bin/env bash
# The window on Wayland: a headless weston compositor of the test's own (own
# runtime folder, own session bus), the toolkit's Wayland platform.
#
#   tests/window/wayland-smoke.sh BUILD [SCREENSHOT]
#
# The window tests run there (the scan, the sort, the panes, the Help and
# About commands, Exit) and the help window's, all but the keyboard's and the
# focus frames', which need a seat the headless compositor does not have (no
# keyboard, so no window of it ever holds the keyboard focus), and the checks that the window stands in
# the screen's centre and on the screen: on Wayland the compositor places windows, not the
# program. Then the real program starts on the sample folder, its window
# appears with its title, stays up, and, with SCREENSHOT named, the screen is
# saved there as a PNG. Where weston or the toolkit's Wayland platform is
# missing, says so and passes.
set -euo pipefail

if [ "${1:-}" != --inside ]; then
    build=$(realpath "${1:?usage: $0 BUILD [SCREENSHOT]}")
    shot=${2:+$(realpath -m "$2")}
    for needed in weston weston-screenshooter dbus-run-session; do
        if ! command -v "$needed" >/dev/null; then
            echo "wayland-smoke: skipped: $needed is not installed (scripts/packages/wayland)" >&2
            exit 0
        fi
    done
    if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
        echo "wayland-smoke: skipped: the toolkit's Wayland platform (qt6-wayland) is not installed" >&2
        exit 0
    fi
    exec dbus-run-session -- "$0" --inside "$build" "$shot"
fi
build=$2
shot=$3
samples=$(cd "$(dirname "$0")/../../samples" && pwd)

runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=
program=
cleanup() {
    for process in $program $compositor; do
        kill "$process" 2>/dev/null || true
        wait "$process" 2>/dev/null || true
    done
    rm -rf "$runtime"
}
trap cleanup EXIT
fail() {
    echo "wayland-smoke: $*" >&2
    exit 1
}
# shellcheck source=tests/support/wait-for.sh
. "$(dirname "$0")/../support/wait-for.sh"

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=morelle-smoke QT_QPA_PLATFORM=wayland
unset DISPLAY
# --debug lets a client take a screenshot.
weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" \
    --width=1024 --height=768 --idle-time=0 --debug >"$runtime/weston.log" 2>&1 &
compositor=$!
socket_up() { [ -S "$runtime/$WAYLAND_DISPLAY" ]; }
wait_for socket_up || { cat "$runtime/weston.log" >&2; fail "weston did not start"; }

"$build/tests/window_tests" --gtest_brief=1 \
    --gtest_filter='-KeyboardTest.*:FocusTest.*:LayoutTest.WindowHasItsCaptionFixedClientAreaAndFrame:LayoutTest.WindowKeepsItsTitleBarOnTheScreen' ||
    fail "the window tests fail on Wayland"
"$build/tests/helpviewer_tests" --gtest_brief=1 --gtest_filter='HelpViewerTest.*:*HelpPlaces*' ||
    fail "the help window's tests fail on Wayland"

# The real program: its requests go to standard error (WAYLAND_DEBUG), among
# them the title of its window and the first frame it hands over.
(cd "$samples" && WAYLAND_DEBUG=client exec "$build/morelle") 2>"$runtime/client.log" &
program=$!
titled() { grep -q 'xdg_toplevel@[0-9]*\.set_title("Morelle for Windows95/NT")' "$runtime/client.log"; }
wait_for titled || fail "no window titled 'Morelle for Windows95/NT' (see $runtime/client.log)"
drawn() { grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$runtime/client.log"; }
wait_for drawn || fail "the window never handed the compositor a frame"
sleep 1
kill -0 "$program" 2>/dev/null || fail "morelle ended early"
if [ -n "$shot" ]; then
    (cd "$runtime" && weston-screenshooter) || fail "weston-screenshooter failed"
    mv "$runtime"/wayland-screenshot-*.png "$shot"
    echo "wayland-smoke: screenshot in $shot"
fi
echo "wayland-smoke: the window runs on Wayland"
