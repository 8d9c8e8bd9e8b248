# shellcheck shell=bash
# Sourced by scripts/bench --cold: a cold scan's own reads of the disk
# against what the disk can do. Needs root (the page cache is dropped) and
# fio.
#
#   device_limit OUT PROGRAM FOLDER ROUNDS [BEFORE]
#
# finds the block device that holds FOLDER in /proc/diskstats and, in each
# of ROUNDS rounds, drops the page cache, runs PROGRAM FOLDER and takes the
# reads the device completed meanwhile (their count and bytes) as the
# scan's; the same for BEFORE (another build's program), when given, in
# turn with PROGRAM, each with its own medians. Then, in the same round, fio reads a file it made in OUT (which
# must lie on the same device) at random, in reads of the scan's mean size, 64 at a time (the
# scan's own read-ahead depth), bypassing the page cache, for two seconds:
# the device's rate for reads like the scan's. The scan's reads at that rate
# are the least time the device needs for them; the ratio is the scan's
# time against it. Prints each round and the medians, or why it cannot
# measure here (a folder on no block device that the kernel counts alone,
# such as tmpfs, overlay or btrfs, which show no device of their own; OUT
# on another device; no fio). Reads of other programs on the device in the
# same moment count as the scan's: on a busy machine take more rounds.

# The name /proc/diskstats gives the device that holds the path $1, or nothing.
device_of() {
    local numbers
    numbers=$(findmnt -fn -o MAJ:MIN --target "$1") || return 0
    awk -v major="${numbers%%:*}" -v minor="${numbers##*:}" \
        '$1 == major && $2 == minor { print $3 }' /proc/diskstats
}

# Reads completed and sectors read (of 512 bytes, whatever the device's own
# size) on the device named $1.
device_reads() {
    awk -v name="$1" '$3 == name { print $4, $6 }' /proc/diskstats
}

# The median of the numbers on standard input.
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

device_limit() {
    local out=$1 program=$2 folder=$3 rounds=$4 before=${5:-}
    local device
    device=$(device_of "$folder")
    if [ -z "$device" ]; then
        echo "no device limit: $folder is on $(findmnt -fn -o SOURCE,FSTYPE --target "$folder")," \
            "which /proc/diskstats does not count as a device of its own"
        return 0
    fi
    if [ "$(device_of "$out")" != "$device" ]; then
        echo "no device limit: $out, where fio's file goes, is not on $device as $folder is"
        return 0
    fi
    if ! command -v fio >/dev/null; then
        echo "no device limit: fio is not installed"
        return 0
    fi
    # The file fio reads: as large as the folder, so that its reads spread
    # over as much of the disk; written once and kept, as the folders are.
    local target=$out/device-limit.data
    local megabytes
    megabytes=$(du -sm "$folder/" | cut -f1)
    if [ ! -f "$target.made" ] || [ "$(cat "$target.made")" != "$megabytes" ]; then
        rm -f "$target" "$target.made"
        fio --name=layout --filename="$target" --size="${megabytes}m" --rw=write --bs=1m \
            --direct=1 --ioengine=libaio --iodepth=8 --output=/dev/null
        echo "$megabytes" >"$target.made"
    fi
    echo "device $device ($(findmnt -fn -o SOURCE,FSTYPE --target "$folder")), fio on $target (${megabytes} MB)"
    local labels=(scan) programs=("$program")
    [ -z "$before" ] || { labels+=(before); programs+=("$before"); }
    printf '%6s %5s %7s %6s %7s %6s %8s %11s %8s %7s %6s %9s %s\n' program round reads MB scan-s \
        cpu-s read-KiB fio-reads/s fio-MB/s limit-s ratio cpu-ratio load
    local round which rows=() row
    for ((round = 1; round <= rounds; ++round)); do
        for which in "${!programs[@]}"; do
            row=$(limit_round "$device" "$target" "${programs[$which]}" "$folder" "$round")
            printf '%6s %s\n' "${labels[$which]}" "$row"
            rows+=("${labels[$which]} $row")
        done
    done
    for which in "${labels[@]}"; do
        limit_medians "$which" "${rows[@]}"
    done
    echo "(cpu-s: the scan's user and system time; cpu-ratio: that against the limit,"
    echo "the least ratio a scan on one thread can reach while its processor time stays as it is)"
}

# One round: the page cache dropped, PROGRAM run over FOLDER, its reads of
# DEVICE, then fio's rate on TARGET for reads of their mean size.
limit_round() {
    local device=$1 target=$2 program=$3 folder=$4 round=$5
    local before after times TIMEFORMAT='%3R %3U %3S'
    sync
    echo 3 >/proc/sys/vm/drop_caches
    before=$(device_reads "$device")
    times=$({ time "$program" "$folder" >/dev/null 2>&1; } 2>&1) || true
    after=$(device_reads "$device")
    local reads sectors
    read -r reads sectors <<<"$(awk -v b="$before" -v a="$after" \
        'BEGIN { split(b, x, " "); split(a, y, " "); print y[1] - x[1], y[2] - x[2] }')"
    # fio's reads: the scan's mean read, in whole sectors, at least 4 KiB.
    local size=$(((sectors * 512 / (reads > 0 ? reads : 1) + 511) / 512 * 512))
    ((size >= 4096)) || size=4096
    local iops
    iops=$(fio --name=limit --filename="$target" --rw=randread --bs="$size" \
        --direct=1 --ioengine=libaio --iodepth=64 --runtime=2 --ramp_time=0.5 --time_based \
        --minimal | awk -F';' '{ print $8 }')
    awk -v r="$round" -v n="$reads" -v s="$sectors" -v times="$times" -v size="$size" \
        -v iops="$iops" -v load="$(cut -d' ' -f1 /proc/loadavg)" 'BEGIN {
            split(times, t, " ")
            limit = iops > 0 ? n / iops : 0
            printf "%5d %7d %6.1f %7.3f %6.3f %8.1f %11d %8.0f %7.3f %6.2f %9.2f %s\n", r, n,
                s * 512 / 1e6, t[1], t[2] + t[3], size / 1024, iops, iops * size / 1e6, limit,
                (limit > 0 ? t[1] / limit : 0), (limit > 0 ? (t[2] + t[3]) / limit : 0), load
        }'
}

# The medians and spreads of the rows (label first) that carry LABEL.
limit_medians() {
    local label=$1 column
    shift
    local rows
    rows=$(printf '%s\n' "$@" | awk -v l="$label" '$1 == l { $1 = ""; print }')
    printf '%6s %5s' "$label" median
    for column in 2 3 4 5 6 7 8 9 10 11; do
        printf ' %s' "$(awk -v c="$column" '{ print $c }' <<<"$rows" | median)"
    done | awk '{ printf " %7d %6.1f %7.3f %6.3f %8.1f %11d %8.0f %7.3f %6.2f %9.2f\n",
        $1, $2, $3, $4, $5, $6, $7, $8, $9, $10 }'
    for column in 4 10; do
        awk -v c="$column" '{ print $c }' <<<"$rows" | sort -g | sed -n '1p;$p' |
            paste -sd' ' | awk -v c="$column" -v l="$label" \
            '{ printf "%s: spread of %s: %s to %s\n", l, c == 4 ? "scan-s" : "ratio", $1, $2 }'
    done
}
