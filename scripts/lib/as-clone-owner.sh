# shellcheck shell=bash
# Sourced by every script that writes in the clone, from the clone's top
# folder, once the packages it needs are installed and before it writes
# anything; the positional parameters must still be the script's own.
#
# Run as root in a clone that belongs to another user (sudo scripts/test in
# one's own clone), it runs the calling script again, with the same
# arguments, as the clone's owner: packages are installed as root, but
# everything in the clone is made by its owner, so no file there ever
# belongs to root. Run as the owner, it stops early with the command that
# fixes a clone in which an earlier run as root left build folders.

clone_owner=$(stat -c %u .)
if [ "$(id -u)" -eq 0 ] && [ "$clone_owner" -ne 0 ]; then
    if ! clone_account=$(getent passwd "$clone_owner"); then
        echo "$(basename "$0"): this clone belongs to user $clone_owner, who has no account here;" \
            "run this as that user, or as root in a clone of root's own" >&2
        exit 1
    fi
    IFS=: read -r clone_user _ _ clone_group _ clone_home _ <<<"$clone_account"
    echo "$(basename "$0"): packages are in place; going on as $clone_user, who owns this clone" >&2
    exec setpriv --reuid="$clone_owner" --regid="$clone_group" --init-groups \
        env -u XDG_RUNTIME_DIR HOME="$clone_home" USER="$clone_user" LOGNAME="$clone_user" \
        "scripts/$(basename "$0")" "$@"
fi

if [ "$(id -u)" -ne 0 ] &&
    foreign=$(find . -maxdepth 1 -name 'build*' ! -user "$(id -u)" -print -quit) && [ -n "$foreign" ]; then
    # shellcheck source=scripts/lib/root-command.sh
    . scripts/lib/root-command.sh
    echo "$(basename "$0"): ${foreign#./} belongs to another user (an earlier run as root);" \
        "hand it back with: $(root_command "chown -R $(printf %q "$(id -un)"): $(printf %q "${foreign#./}")")" >&2
    exit 1
fi
