#!/usr/bin/env bash
# The command scripts/ensure-packages prints for a user who cannot install
# packages without a password runs as printed: for each case (apt's package
# lists present or not; sudo missing, sudo refused to this user, sudo
# allowed with a password) its text parses (bash -n), goes through sudo only
# where the user may use it and through su otherwise, and, run as printed
# with stand-ins for sudo, su and apt-get, updates the lists where there are
# none and installs exactly the missing packages without a question (-y),
# waiting for the package lock.
#
#   ensure-packages-command.sh SCRIPTS_FOLDER
set -euo pipefail
script=$1/ensure-packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL ($case): $*" >&2
    failures=$((failures + 1))
}

# A folder of the tools the script uses, so that PATH holds no real sudo,
# su, apt-get or dpkg-query; the stand-ins come beside them.
mkdir "$work/tools"
for tool in bash env sed tr awk grep dirname basename cat mkdir printf; do
    ln -s "$(command -v "$tool")" "$work/tools/$tool"
done

# Writes the stand-ins of a case into $1: id says user 1000 in the groups
# $2; dpkg-query knows only the package "present"; sudo behaves as $3 says
# (none: not there; refused: not in sudoers; password: allowed with a
# password). Run, sudo and su record that they ran and run the command as
# given; apt-get records its arguments.
stand_ins() {
    local bin=$1 groups=$2 sudo=$3
    mkdir -p "$bin"
    cat >"$bin/id" <<ID
#!/bin/bash
case "\$1" in -u) echo 1000 ;; -un) echo someone ;; -nG) echo "$groups" ;; *) exit 1 ;; esac
ID
    cat >"$bin/dpkg-query" <<'DPKG'
#!/bin/bash
for name; do [ "$name" = present ] && echo "present installed"; done
exit 0
DPKG
    cat >"$bin/apt-get" <<APT
#!/bin/bash
printf '%s|' "\$@" >>"$work/apt-get.log"
echo >>"$work/apt-get.log"
APT
    cat >"$bin/su" <<SU
#!/bin/bash
[ "\$1" = root ] && [ "\$2" = -c ] && [ \$# -eq 3 ] || { echo "su: unexpected arguments" >&2; exit 1; }
echo su >>"$work/root.log"
exec bash -c "\$3"
SU
    case $sudo in
    refused)
        cat >"$bin/sudo" <<'SUDO'
#!/bin/bash
if [ "$1" = -n ] && [ "$2" = -l ]; then
    echo "Sorry, user someone may not run sudo on host." >&2
    exit 1
fi
echo "sudo: a password is required" >&2
exit 1
SUDO
        ;;
    password)
        cat >"$bin/sudo" <<SUDO
#!/bin/bash
if [ "\$1" = -n ]; then
    echo "sudo: a password is required" >&2
    exit 1
fi
echo sudo >>"$work/root.log"
exec "\$@"
SUDO
        ;;
    esac
    chmod +x "$bin"/*
}

# case: lists (yes/no), sudo (none/refused/password), the user's groups
# (Debian's sudoers lets the group sudo in), the expected front of the
# command (sudo or su).
cases=(
    "yes none  users      su"
    "no  none  users      su"
    "yes refused users    su"
    "no  refused users    su"
    "yes password sudo    sudo"
    "no  password sudo    sudo"
    "no  password users   su"
)
for entry in "${cases[@]}"; do
    read -r lists sudo groups front <<<"$entry"
    case="lists $lists, sudo $sudo, groups $groups"
    bin=$work/bin-$lists-$sudo
    stand_ins "$bin" "$groups" "$sudo"
    apt_lists=$work/lists-$lists
    mkdir -p "$apt_lists"
    [ "$lists" = no ] || : >"$apt_lists/deb_dists_stable_main_binary-amd64_Packages"

    status=0
    PATH=$bin:$work/tools MORELLE_APT_LISTS=$apt_lists \
        "$script" present missing-one missing-two 2>"$work/err" >/dev/null || status=$?
    [ "$status" -ne 0 ] || fail "exited with status 0 though packages are missing"
    command=$(sed -n 's/^    //p' "$work/err")
    echo "$case: $command"
    [ -n "$command" ] || { fail "printed no command: $(cat "$work/err")"; continue; }
    bash -n -c "$command" 2>"$work/syntax" || fail "the command is not valid shell: $command: $(cat "$work/syntax")"
    [ "${command%% *}" = "$front" ] || fail "the command does not start with $front: $command"

    rm -f "$work/apt-get.log" "$work/root.log"
    PATH=$bin:$work/tools bash -c "$command" </dev/null >/dev/null 2>"$work/ran" ||
        fail "the command failed as printed: $command: $(cat "$work/ran")"
    lock='-o|DPkg::Lock::Timeout=600|'
    expected=()
    [ "$lists" = yes ] || expected+=("${lock}update|")
    expected+=("${lock}install|-y|--no-install-recommends|missing-one|missing-two|")
    ran=$(cat "$work/apt-get.log" 2>/dev/null || true)
    [ "$ran" = "$(printf '%s\n' "${expected[@]}")" ] ||
        fail "apt-get ran with other arguments than expected: $ran"
    if [ "$front" = su ]; then
        [ "$(cat "$work/root.log" 2>/dev/null)" = su ] || fail "not run through su once"
    else
        [ "$(cat "$work/root.log" 2>/dev/null)" = "$(printf 'sudo\n%.0s' "${expected[@]}")" ] ||
            fail "not every step ran through sudo"
    fi
done

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "every printed command runs as printed"
