#!/usr/bin/env bash
# The sample images on every file system this machine can mount from a loop
# image, or in memory, give the rows they give on ext4, with no message and
# exit status 0: read-only images (squashfs, erofs, iso9660), disks (ext4,
# xfs, btrfs, vfat, exfat, udf, ntfs through the kernel or through FUSE)
# and memory (tmpfs, ramfs).
#
#   tests/cli/stored-file-systems.sh MORELLE_SCAN SAMPLES
#
# Root only. A file system whose tools are missing (scripts/packages/
# file-systems lists them) or that the kernel here cannot mount is skipped
# with a message; one the kernel lists in /proc/filesystems must mount. The
# whole test is skipped (status 77) as any other user, or where ext4 does
# not mount.
set -euo pipefail
scan=$1
samples=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: mounting loop images needs root"
    exit 77
fi

work=$(mktemp -d)
mounts=()
loops=()
# shellcheck disable=SC2317 # run by the trap
cleanup() {
    local point loop
    for point in "${mounts[@]}"; do
        umount "$point" || umount -l "$point"
    done
    for loop in "${loops[@]}"; do
        losetup -d "$loop" || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

# The kernel has the file system in hand, built in or loaded.
kernel_knows() {
    grep -qw -- "$1" /proc/filesystems
}

# mount_image LABEL KERNEL-NAME COMMAND...: runs the mount command for
# $work/LABEL.img on $work/LABEL; true when it mounted.
mount_image() {
    local label=$1 kernel=$2
    shift 2
    mkdir -p "$work/$label"
    if "$@" >"$work/$label.log" 2>&1; then
        mounts=("$work/$label" "${mounts[@]}")
        return 0
    fi
    if kernel_knows "$kernel"; then
        fail "$label: the kernel knows $kernel, yet it did not mount: $(tail -1 "$work/$label.log")"
    else
        echo "skipped: $label: the kernel here cannot mount $kernel"
    fi
    return 1
}

# writable LABEL SIZE MKFS OPTIONS...: an empty file system of SIZE in
# $work/LABEL.img; false when MKFS is not installed or failed.
writable() {
    local label=$1 size=$2 tool=$3
    shift 3
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $label: $tool is not installed"
        return 1
    fi
    truncate -s "$size" "$work/$label.img"
    if ! "$tool" "$@" "$work/$label.img" >"$work/$label.log" 2>&1; then
        fail "$label: $tool failed: $(tail -1 "$work/$label.log")"
        return 1
    fi
}

copy_samples() {
    cp -r "$samples/." "$1/" && sync
}

# Rows, messages and exit status of a scan of FOLDER.
rows_of() {
    local status=0
    "$scan" --sort 0 "$1" 2>&1 || status=$?
    echo "exit status $status"
}

compare() {
    local label=$1 folder=$2
    if [ "$(rows_of "$folder")" = "$reference" ]; then
        echo "$label ($(stat -f -c %t "$folder")): rows equal ext4's"
    else
        fail "$label ($(stat -f -c %t "$folder")): rows differ from ext4's:"
        diff <(echo "$reference") <(rows_of "$folder") || true
    fi
}

# ext4, the reference.
mkdir "$work/ext4"
if ! writable ext4 64M mkfs.ext4 -q -F ||
    ! mount -t ext4 -o loop "$work/ext4.img" "$work/ext4" 2>"$work/ext4.log"; then
    echo "skipped: ext4 does not mount here: $(tail -1 "$work/ext4.log")"
    exit 77
fi
mounts=("$work/ext4")
copy_samples "$work/ext4"
reference=$(rows_of "$work/ext4")
case "$reference" in
*"exit status 0") ;;
*) fail "the samples on ext4 gave messages or a status other than 0:"$'\n'"$reference" ;;
esac

# Read-only images built from the samples.
if command -v mksquashfs >/dev/null; then
    mksquashfs "$samples" "$work/squashfs.img" -quiet -noappend >/dev/null
    if mount_image squashfs squashfs mount -t squashfs -o loop,ro "$work/squashfs.img" "$work/squashfs"; then
        compare squashfs "$work/squashfs"
    fi
else
    echo "skipped: squashfs: mksquashfs is not installed"
fi
if command -v mkfs.erofs >/dev/null; then
    mkfs.erofs "$work/erofs.img" "$samples" >/dev/null 2>&1
    if mount_image erofs erofs mount -t erofs -o loop,ro "$work/erofs.img" "$work/erofs"; then
        compare erofs "$work/erofs"
    fi
else
    echo "skipped: erofs: mkfs.erofs is not installed"
fi
if command -v xorriso >/dev/null; then
    xorriso -as mkisofs -quiet -R -J -o "$work/iso9660.img" "$samples" 2>/dev/null
    if mount_image iso9660 iso9660 mount -t iso9660 -o loop,ro "$work/iso9660.img" "$work/iso9660"; then
        compare iso9660 "$work/iso9660"
    fi
else
    echo "skipped: iso9660: xorriso is not installed"
fi

# disk LABEL KERNEL-NAME COMMAND...: mounts as mount_image does, copies the
# samples in and compares.
disk() {
    local label=$1 kernel=$2
    shift 2
    if mount_image "$label" "$kernel" "$@"; then
        copy_samples "$work/$label"
        compare "$label" "$work/$label"
    fi
}

# Disks: made empty, mounted, the samples copied in.
if writable xfs 320M mkfs.xfs -q -f; then
    disk xfs xfs mount -t xfs -o loop "$work/xfs.img" "$work/xfs"
fi
if writable btrfs 128M mkfs.btrfs -q -f; then
    disk btrfs btrfs mount -t btrfs -o loop "$work/btrfs.img" "$work/btrfs"
fi
if writable vfat 64M mkfs.vfat; then
    disk vfat vfat mount -t vfat -o loop,utf8 "$work/vfat.img" "$work/vfat"
fi
if writable udf 64M mkudffs; then
    disk udf udf mount -t udf -o loop,utf8 "$work/udf.img" "$work/udf"
fi
if writable exfat 64M mkfs.exfat; then
    disk exfat exfat mount -t exfat -o loop "$work/exfat.img" "$work/exfat"
fi
if writable ntfs3 64M mkntfs -q -F -f; then
    disk ntfs3 ntfs3 mount -t ntfs3 -o loop "$work/ntfs3.img" "$work/ntfs3"
fi

# The same disks through FUSE, where their programs are installed.
if command -v ntfs-3g >/dev/null && writable ntfs-3g 64M mkntfs -q -F -f; then
    disk ntfs-3g fuseblk ntfs-3g "$work/ntfs-3g.img" "$work/ntfs-3g"
fi
if command -v mount.exfat-fuse >/dev/null && writable exfat-fuse 64M mkfs.exfat; then
    loop=$(losetup -f --show "$work/exfat-fuse.img")
    loops+=("$loop")
    disk exfat-fuse fuseblk mount.exfat-fuse "$loop" "$work/exfat-fuse"
fi

# Memory.
disk tmpfs tmpfs mount -t tmpfs none "$work/tmpfs"
disk ramfs ramfs mount -t ramfs none "$work/ramfs"

exit "$failed"
