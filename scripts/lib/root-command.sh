# shellcheck shell=bash
# Sourced by the scripts that print a command for the user to run as root,
# so that the command runs as printed whoever the user is.
#
# root_command STEP...: prints one command line that runs each STEP (a
# command already quoted for the shell) as root, each only once the one
# before succeeded: every step through sudo where this user may use sudo,
# else all of them through su.

# True when this user may run commands as root through sudo, perhaps after
# giving a password: sudoers lets them list their rights without one, or
# names them for no command at all and they are in a group that Debian's
# sudoers lets in (sudo; admin and wheel elsewhere). Never asks anything.
may_use_sudo() {
    local rights
    command -v sudo >/dev/null || return 1
    rights=$(sudo -n -l 2>&1) && return 0
    case $rights in *"may not run sudo"* | *"not in the sudoers"*) return 1 ;; esac
    id -nG | tr ' ' '\n' | grep -qxE 'sudo|admin|wheel'
}

root_command() {
    local step joined='' quote="'\\''"
    if may_use_sudo; then
        for step; do
            joined+="${joined:+ && }sudo $step"
        done
        echo "$joined"
    else
        for step; do
            joined+="${joined:+ && }$step"
        done
        echo "su root -c '${joined//\'/$quote}'"
    fi
}
