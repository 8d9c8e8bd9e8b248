# shellcheck shell=bash
# Sourced by the tests that scan a folder through sshfs to this machine: an
# SSH server of the test's own on the loopback, with keys made for the run,
# started by start_sshd and ended by stop_sshd, by its own process id.

sshd_pid=
ssh_port=

# Whether this machine can run the server and mount through it: root, the
# FUSE device, sshfs and the server. Prints why not.
sshfs_unavailable() {
    [ "$(id -u)" = 0 ] || { echo "not root"; return; }
    [ -c /dev/fuse ] || { echo "no /dev/fuse"; return; }
    command -v sshfs >/dev/null || { echo "no sshfs"; return; }
    [ -x /usr/sbin/sshd ] || echo "no openssh-server"
}

# Starts the server with its keys in the folder $1.
start_sshd() {
    mkdir -p "$1" /run/sshd
    # The server reads its files again for each connection, from /.
    local keys
    keys=$(cd "$1" && pwd)
    ssh-keygen -q -t ed25519 -N '' -f "$keys/host" </dev/null
    ssh-keygen -q -t ed25519 -N '' -f "$keys/user" </dev/null
    cp "$keys/user.pub" "$keys/authorized"
    chmod 600 "$keys/authorized"
    for ssh_port in $(seq 22300 22399); do
        cat >"$keys/config" <<CONFIG
Port $ssh_port
ListenAddress 127.0.0.1
HostKey $keys/host
AuthorizedKeysFile $keys/authorized
StrictModes no
PermitRootLogin prohibit-password
PidFile none
Subsystem sftp internal-sftp
CONFIG
        /usr/sbin/sshd -D -e -f "$keys/config" 2>"$keys/log" &
        sshd_pid=$!
        for _ in $(seq 50); do
            grep -q "listening on" "$keys/log" 2>/dev/null && return
            kill -0 "$sshd_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill "$sshd_pid" 2>/dev/null || true
        wait "$sshd_pid" 2>/dev/null || true
    done
    cat "$keys/log" >&2
    return 1
}

# Mounts the folder $2 through the server on the folder $3, with the keys
# in $1.
mount_sshfs() {
    sshfs -p "$ssh_port" -o IdentityFile="$(cd "$1" && pwd)/user" -o StrictHostKeyChecking=no \
        -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR "root@127.0.0.1:$2" "$3"
}

# The server's processes for the sessions it serves: every descendant of
# the listening one.
sshd_sessions() {
    local parents=$sshd_pid children
    while [ -n "$parents" ]; do
        children=$(pgrep -P "$(echo $parents | tr ' ' ,)" || true)
        [ -z "$children" ] || echo $children
        parents=$children
    done
}

# Ends the server and every session it serves, stopped ones included.
stop_sshd() {
    [ -n "$sshd_pid" ] || return 0
    local session
    for session in $(sshd_sessions); do
        kill "$session" 2>/dev/null || true
        kill -CONT "$session" 2>/dev/null || true
    done
    kill "$sshd_pid" 2>/dev/null || true
    wait "$sshd_pid" 2>/dev/null || true
    sshd_pid=
}
