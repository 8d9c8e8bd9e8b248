#!/usr/bin/env bash
# scripts/lib/skipped-tests names each skipped test of a ctest run with the
# reason it gave: a GoogleTest skip's message, a script's skip line, or what
# ctest recorded when the test said nothing; a test that ran is not named.
#
#   skipped-tests.sh SCRIPTS_FOLDER FIXTURES_FOLDER
set -euo pipefail
expected='3 tests skipped, and why:
    fuzz_replay_SparseFileFuzz: SparseFileFuzz: the file system of /tmp/x keeps no holes; skipped (point TMPDIR at a tmpfs or ext4 folder)
    DiskWalkTest.EveryCorpusFile: no image collection at ../shared/corpus & <none>
    quiet: SKIP_RETURN_CODE=77'
printed=$("$1/lib/skipped-tests" "$2/ctest-junit.xml")
if [ "$printed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$printed") >&2 || true
    exit 1
fi
empty=$(mktemp)
trap 'rm -f "$empty"' EXIT
printf '<testsuite>\n<testcase name="a" status="run">\n<system-out>skip</system-out>\n</testcase>\n</testsuite>\n' >"$empty"
[ -z "$("$1/lib/skipped-tests" "$empty")" ] || { echo "a run without skips printed a summary" >&2; exit 1; }
