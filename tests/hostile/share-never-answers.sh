#!/usr/bin/env bash
# morelle-scan over a share whose file never answers: its lookup, its open
# or its read, or the folder's listing, is left without an answer for
# ever. The scan gives up on that file after its fixed wait, gives it the
# row of a file of which no byte was read with the message "did not
# answer", gives every other file its own row, and ends with status 1 (2
# when the listing did not answer), all within the wait plus a margin,
# which a watchdog enforces. A folder given to the scan whose own lookup
# never answers, however its path reaches the share, ends the scan the
# same way with status 2 and no rows.
set -euo pipefail

. "$(dirname "$0")/../support/slow-share.sh"
scan=$1 samples=$2
skip_if "$(share_unavailable)"

top=$(mktemp -d)
mounted=
cleanup() {
    [ -z "$mounted" ] || unmount_share "$mounted"
    rm -rf "$top"
}
trap cleanup EXIT
mkdir "$top/files"
cp "$samples"/* "$top/files/"
hung=jfif-101.jpg
expected_rows=$("$scan" --sort 0 "$top/files" | sed "s/^$hung\t.*/$hung\t     0\t     0\t0\t/")
failures=0

# Scans the share mounted on $1 (or the folder $6, from the working
# directory $1) and checks what it printed against the rows $2, the
# messages $3 and the status $4. With $7, the listing may also have ended
# with that message and status 2: the kernel does not look a name up and
# list the same folder at once on this share (its server does not take
# directory calls in parallel), so a lookup that never answers holds the
# listing's last call when it comes first, and then the listing too rightly
# did not answer.
check_scan() {
    local mountpoint=$1 rows=$2 messages=$3 status=$4 what=$5 folder=${6:-$1} held=${7:-} pid
    (cd "$mountpoint" && exec "$scan" --sort 0 "$folder") >"$top/out" 2>"$top/err" &
    pid=$!
    if ! wait_done "$pid" 25; then
        echo "FAIL $what: the scan did not end"
        failures=$((failures + 1))
    fi
    unmount_share "$mountpoint"
    mounted=
    local got=0
    wait "$pid" || got=$?
    if [ -n "$held" ] && [ "$got" = 2 ] &&
        [ "$(cat "$top/err")" = "$messages"$'\n'"$held" ]; then
        status=2 messages="$messages"$'\n'"$held" what="$what (the listing held behind it)"
    fi
    if [ "$(cat "$top/out")" != "$rows" ] || [ "$(cat "$top/err")" != "$messages" ] ||
        [ "$got" != "$status" ]; then
        echo "FAIL $what: status $got (want $status)"
        diff <(echo "$rows"; echo "$messages") <(cat "$top/out" "$top/err") || true
        failures=$((failures + 1))
    else
        echo "ok $what"
    fi
}

for call in lookup open read; do
    mountpoint=$top/share-$call
    mkdir "$mountpoint"
    mount_share "$top/files" "$mountpoint" --hang-$call "$hung"
    mounted=$mountpoint
    # Every other name is looked up now: a lookup that hangs holds the
    # folder's later lookups in this file system.
    for name in "$top"/files/*; do
        [ "${name##*/}" = "$hung" ] || stat "$mountpoint/${name##*/}" >/dev/null
    done
    check_scan "$mountpoint" "$expected_rows" "morelle-scan: cannot read $hung: did not answer" 1 \
        "$call never answers" "$mountpoint" \
        "$([ "$call" = lookup ] && echo "morelle-scan: cannot read $mountpoint: did not answer")"
done

mountpoint=$top/share-list
mkdir "$mountpoint"
mount_share "$top/files" "$mountpoint" --hang-list
mounted=$mountpoint
check_scan "$mountpoint" "" "morelle-scan: cannot read $mountpoint: did not answer" 2 \
    "listing never answers"

# A folder in the share whose own lookup never answers, given to the scan
# by its path, by a path relative to the share's root, and through a link
# on this machine's disk that leads into the share.
mkdir "$top/files/inner"
ln -s "$top/share-folder/inner" "$top/link"
for given in "$top/share-folder/inner" inner "$top/link"; do
    mountpoint=$top/share-folder
    mkdir -p "$mountpoint"
    mount_share "$top/files" "$mountpoint" --hang-lookup inner
    mounted=$mountpoint
    check_scan "$mountpoint" "" "morelle-scan: cannot enter $given: did not answer" 2 \
        "folder given as $given" "$given"
done

[ "$failures" = 0 ]
