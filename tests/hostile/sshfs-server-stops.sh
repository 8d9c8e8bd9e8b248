#!/usr/bin/env bash
# morelle-scan through sshfs to this machine, whose server is stopped
# (SIGSTOP) while the scan runs and stays stopped: the scan ends all the
# same within its wait plus a margin (a watchdog enforces it). Each file
# read before the stop has its own row; each one after it the row of a file
# of which no byte was read and the message "did not answer"; a listing cut
# short ends the rows with the folder's message. No row is lost or doubled.
set -euo pipefail

. "$(dirname "$0")/../support/slow-share.sh"
. "$(dirname "$0")/../support/loopback-sshfs.sh"
scan=$1 samples=$2
skip_if "$(sshfs_unavailable)"

top=$(mktemp -d)
mountpoint=$top/share
cleanup() {
    stop_sshd
    fusermount -u "$mountpoint" 2>/dev/null || umount -l "$mountpoint" 2>/dev/null || true
    rm -rf "$top"
}
trap cleanup EXIT
mkdir "$top/files" "$mountpoint"
# Enough files that the scan is still reading when the server stops.
/usr/bin/python3 - "$samples" "$top/files" <<'COPIES'
import os, shutil, sys
samples, into = sys.argv[1:]
for i in range(400):
    for name in os.listdir(samples):
        shutil.copyfile(os.path.join(samples, name), os.path.join(into, "%d-%s" % (i, name)))
COPIES
"$scan" --sort 0 "$top/files" >"$top/expected"

start_sshd "$top/keys"
mount_sshfs "$top/keys" "$top/files" "$mountpoint"
"$scan" --sort 0 "$mountpoint" >"$top/out" 2>"$top/err" &
pid=$!
sleep 0.5
for session in $(sshd_sessions); do
    kill -STOP "$session"
done
done_in_time=true
wait_done "$pid" 40 || done_in_time=false
stop_sshd
status=0
wait "$pid" || status=$?
$done_in_time || { echo "FAIL: the scan did not end while the server was stopped"; exit 1; }

# Every row is the file's own or that of a file that did not answer, which
# a message names; the folder's message comes last, if at all.
/usr/bin/python3 - "$top/expected" "$top/out" "$top/err" "$status" "$mountpoint" <<'CHECK'
import sys
expected_path, out_path, err_path, status, folder = sys.argv[1:]
def lines(path):
    with open(path, "rb") as f:
        return f.read().decode("utf-8", "surrogateescape").splitlines()
expected = {line.split("\t")[0]: line for line in lines(expected_path)}
rows, messages = lines(out_path), lines(err_path)
problems, unanswered = [], set()
for row in rows:
    name = row.split("\t")[0]
    if row == expected.get(name):
        continue
    if row == name + "\t     0\t     0\t0\t":
        unanswered.add(name)
    else:
        problems.append("unexpected row: " + row)
names = [row.split("\t")[0] for row in rows]
if len(set(names)) != len(names):
    problems.append("a row came twice")
listing_cut = messages[-1:] == ["morelle-scan: cannot read %s: did not answer" % folder]
if not listing_cut and len(rows) != len(expected):
    problems.append("%d rows of %d" % (len(rows), len(expected)))
told = {m[len("morelle-scan: cannot read "):-len(": did not answer")]
        for m in messages[:len(messages) - listing_cut]}
if told != unanswered:
    problems.append("messages do not match the rows that did not answer")
want = 2 if listing_cut else 1 if unanswered else 0
if int(status) != want:
    problems.append("status %s, not %d" % (status, want))
print("%d rows, %d did not answer, listing %s" % (len(rows), len(unanswered),
      "cut short" if listing_cut else "whole"))
for problem in problems:
    print("FAIL:", problem)
sys.exit(1 if problems else 0)
CHECK
