# shellcheck shell=bash
# Sourced by the tests that wait for a program or a server: wait_for
# COMMAND... waits up to ten seconds for COMMAND to succeed.
wait_for() {
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
