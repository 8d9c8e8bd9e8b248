# shellcheck shell=bash
# Sourced by the tests that scan a share that answers slowly or never: a
# FUSE file system of the test's own (slow-share.py) mounted on a temporary
# folder, and the real morelle-scan run against it.

slow_share_py=$(dirname "${BASH_SOURCE[0]}")/slow-share.py
share_pid=

# Whether this machine can mount a share of the test's own: root, the FUSE
# device and the Python binding. Prints why not.
share_unavailable() {
    [ "$(id -u)" = 0 ] || { echo "not root"; return; }
    [ -c /dev/fuse ] || { echo "no /dev/fuse"; return; }
    /usr/bin/python3 -c 'import fusepy' 2>/dev/null ||
        /usr/bin/python3 -c 'import fuse' 2>/dev/null || echo "no python3-fusepy"
}

# Ends the test as skipped when $1 says why it cannot run here.
skip_if() {
    [ -z "$1" ] || { echo "skipped: $1"; exit 77; }
}

# Mounts the files of $1 on the folder $2 with the options that follow.
mount_share() {
    local source=$1 mountpoint=$2
    shift 2
    /usr/bin/python3 "$slow_share_py" "$source" "$mountpoint" "$@" 2>"$mountpoint.log" &
    share_pid=$!
    for _ in $(seq 100); do
        if mountpoint -q "$mountpoint"; then
            return
        fi
        kill -0 "$share_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$mountpoint.log" >&2
    echo "the share did not mount" >&2
    return 1
}

# Ends the share's server (its calls left hanging then fail) and takes its
# mount away.
unmount_share() {
    local mountpoint=$1
    if [ -n "$share_pid" ]; then
        kill -9 "$share_pid" 2>/dev/null || true
        wait "$share_pid" 2>/dev/null || true
        share_pid=
    fi
    fusermount -u "$mountpoint" 2>/dev/null || umount -l "$mountpoint" 2>/dev/null || true
}

# True once the process $1 has ended, or has ended all it could: a thread
# that the kernel holds in a call of a share that never answers keeps it as
# a zombie until the share's server goes.
process_done() {
    local state
    state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

# Waits for the process $1 to be done, under a watchdog of $2 seconds;
# false when it was not.
wait_done() {
    local tenths=$(($2 * 10))
    for _ in $(seq "$tenths"); do
        process_done "$1" && return 0
        sleep 0.1
    done
    return 1
}

# For the tests of the real window over a share: skips the test without a
# share or ImageMagick, then makes a temporary folder, top, with the
# samples of the folder $1 copied into $top/files and an empty mount point,
# mountpoint; the program ($pid), the share and the folder go when the test
# ends.
window_share_fixture() {
    local why
    why=$(share_unavailable)
    command -v import >/dev/null || why="no ImageMagick"
    skip_if "$why"
    top=$(mktemp -d)
    mountpoint=$top/share
    trap window_share_cleanup EXIT
    mkdir "$top/files" "$mountpoint"
    cp "$1"/* "$top/files/"
}

window_share_cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    unmount_share "$mountpoint"
    rm -rf "$top"
}
