#!/usr/bin/env bash
# A JFIF file whose first bytes read well but whose frame header lies in a
# block the disk cannot read (a btrfs image with that block's bytes
# changed, so that its checksum fails and each read of it gives EIO): the
# marker walk stops there, the row shows the file's size, 0, 0 and JPEG(),
# the message names the file and the error, the exit status is 1, and the
# next file's row is whole.
#
#   tests/cli/walk-read-error.sh MORELLE_SCAN SAMPLES
#
# Root only, and where btrfs mounts from a loop image; skipped (status 77)
# otherwise.
set -euo pipefail
scan=$1
samples=$2

skip() {
    echo "skipped: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "mounting a loop image needs root"
command -v mkfs.btrfs >/dev/null || skip "mkfs.btrfs is not installed (scripts/packages/file-systems)"
command -v python3 >/dev/null || skip "python3 is not installed (scripts/packages/file-systems)"

work=$(mktemp -d)
mounted=""
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    if [ -n "$mounted" ]; then
        umount "$mounted" || umount -l "$mounted"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/disk"

# SOI, JFIF 1.02, an APP1 segment of 10 000 bytes that no two blocks of the
# image share, then a frame header of 480 lines of 640 at offset 10 024, in
# the file's third block, and SOS.
python3 - "$work/photo.jpg" <<'PYTHON'
import random, sys
rng = random.Random(30)
payload = bytes(rng.randrange(0, 256) for _ in range(10000))
app0 = b"\xff\xe0\x00\x10JFIF\x00\x01\x02\x00\x00\x01\x00\x01\x00\x00"
app1 = b"\xff\xe1" + (len(payload) + 2).to_bytes(2, "big") + payload
sof = b"\xff\xc0\x00\x11\x08\x01\xe0\x02\x80\x03" + b"\x01\x22\x00\x02\x11\x01\x03\x11\x01"
sos = b"\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00"
with open(sys.argv[1], "wb") as out:
    out.write(b"\xff\xd8" + app0 + app1 + sof + sos + b"\xff\xd9")
PYTHON

truncate -s 128M "$work/disk.img"
mkfs.btrfs -q -f "$work/disk.img" >/dev/null
mount -t btrfs -o loop "$work/disk.img" "$work/disk" 2>"$work/mount.log" ||
    skip "btrfs does not mount here: $(tail -1 "$work/mount.log")"
cp "$work/photo.jpg" "$samples/jfif-102.JPEG" "$work/disk/"
umount "$work/disk"

# The file's bytes from offset 8192 on are found once in the image; the
# first 16 of them are inverted there.
python3 - "$work/disk.img" "$work/photo.jpg" <<'PYTHON'
import sys
with open(sys.argv[2], "rb") as photo:
    needle = photo.read()[8192:8192 + 64]
with open(sys.argv[1], "r+b") as image:
    disk = image.read()
    at = disk.find(needle)
    if at < 0 or disk.find(needle, at + 1) >= 0:
        sys.exit("the block to damage is not found once in the image")
    image.seek(at)
    image.write(bytes(b ^ 0xFF for b in disk[at:at + 16]))
PYTHON

mount -t btrfs -o loop,ro "$work/disk.img" "$work/disk"
mounted=$work/disk

status=0
"$scan" --sort 0 "$work/disk" >"$work/out" 2>"$work/err" || status=$?
expected_out=$(
    "$scan" --sort 0 "$samples" | grep '^jfif-102\.JPEG	'
    printf 'photo.jpg\t%6d\t%6d\t%d\t%s\n' "$(stat -c %s "$work/photo.jpg")" 0 0 'JPEG()'
)
expected_err="morelle-scan: cannot read photo.jpg: Input/output error"

failed=0
if [ "$(cat "$work/out")" != "$expected_out" ]; then
    echo "FAILED: rows:"
    diff <(echo "$expected_out") "$work/out" || true
    failed=1
fi
if [ "$(cat "$work/err")" != "$expected_err" ]; then
    echo "FAILED: messages: $(cat "$work/err"), expected: $expected_err"
    failed=1
fi
if [ "$status" -ne 1 ]; then
    echo "FAILED: exit status $status, expected 1"
    failed=1
fi
if [ "$failed" -eq 0 ]; then
    echo "a walk that meets a block the disk cannot read says so"
fi
exit "$failed"
