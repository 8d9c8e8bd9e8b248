# shellcheck shell=bash disable=SC2154 # the calling script sets the variables
# Sourced by the scripts that build the project and run its tests inside the
# root file system of another Debian release (scripts/test-debian13,
# scripts/test-debian-next), made with mmdebstrap from the archive this
# machine's own apt sources name. The calling script sets, before it calls
# debian_root_main "$@":
#
#   me        the script's path from the clone's top folder
#   release   how its messages name the release ("Debian 13")
#   suite     the archive suite (trixie, testing)
#   lists     the scripts/packages/ lists installed in the root file system
#   cache     the folder that keeps it all (build-debian13/)
#   steps     what runs inside, as the clone's owner, in the clone (/src)
#   apt_options  options for apt while the root file system is made
#
# Everything lives in $cache: root.tar, the root file system with the
# packages of the lists installed (made again when it is a week old or the
# lists or the archive changed), and build/ and package/, the build folders
# the root file system's steps use. Each run unpacks root.tar into memory (a
# tmpfs), mounts the clone there read-only as /src with the two build folders
# over its build/ and build-package/, and runs the steps there. The mounts,
# the unpacked root file system with them, live in a mount namespace of the
# script's own, so they end with it however it ends. Needs root (to make the
# root file system and enter it); run as another user the script says so and
# does nothing.

debian_root_fail() {
    echo "$me: $*" >&2
    exit 1
}

# The second stage: inside the mount namespace, with an empty folder $1 to
# unpack the root file system in. Mounts what the build needs and runs the
# steps as the clone's owner.
debian_root_inside() {
    local owner group
    root=$1 # global: the exit trap reads it after this function returns
    owner=$(stat -c %u .)
    group=$(stat -c %g .)
    trap 'umount -R "$root" 2>/dev/null || true' EXIT
    mount -t tmpfs -o mode=755 tmpfs "$root"
    tar -C "$root" -xf "$cache/root.tar"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mkdir -p "$root/src"
    mount --bind . "$root/src"
    mount -o remount,bind,ro "$root/src"
    mount --bind "$cache/build" "$root/src/build"
    mount --bind "$cache/package" "$root/src/build-package"
    chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/tmp LANG=C.UTF-8 \
        setpriv --reuid="$owner" --regid="$group" --clear-groups \
        /bin/bash -c "cd /src && $steps"
}

# shellcheck source=scripts/lib/debian-archive.sh
. scripts/lib/debian-archive.sh

# Makes $cache/root.tar again when it is a week old or the package lists or
# the archive changed.
debian_root_make() {
    local owner uri packages made_for option
    local options=()
    owner=$(stat -c %u:%g .)
    uri=$(archive)
    [ -n "$uri" ] || debian_root_fail "found no Debian archive in this machine's apt sources"
    packages=$(sed 's/#.*//' "${lists[@]/#/scripts/packages/}" | tr -s ' \n' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ')
    made_for="$suite $uri $packages"
    if [ -n "$(find "$cache/root.tar" -mtime -7 2>/dev/null)" ] &&
        [ "$(cat "$cache/root.made-for" 2>/dev/null)" = "$made_for" ]; then
        return
    fi
    echo "$me: making a $release root file system from $uri (a few minutes)" >&2
    rm -f "$cache/root.tar" "$cache/root.made-for"
    for option in "${apt_options[@]}"; do
        options+=("--aptopt=$option")
    done
    # shellcheck disable=SC2086 # one name per word
    mmdebstrap --quiet --variant=apt --format=tar "${options[@]}" \
        --include="$(echo $packages | tr ' ' ,)" \
        "$suite" "$cache/root.tar.new" "deb $uri $suite main" ||
        debian_root_fail "mmdebstrap could not make the root file system"
    mv "$cache/root.tar.new" "$cache/root.tar"
    echo "$made_for" >"$cache/root.made-for"
    chown "$owner" "$cache/root.tar" "$cache/root.made-for"
}

debian_root_main() {
    if [ "${1:-}" = --inside ]; then
        debian_root_inside "$2"
        exit
    fi
    if [ "$(id -u)" -ne 0 ]; then
        # shellcheck source=scripts/lib/root-command.sh
        . scripts/lib/root-command.sh
        echo "$me: skipped: making and entering a $release root file system needs root ($(root_command "$me"))" >&2
        exit 0
    fi
    scripts/ensure-packages debian13
    [ $# -eq 0 ] || debian_root_fail "usage: $me"

    mkdir -p "$cache/build" "$cache/package" build build-package
    chown "$(stat -c %u:%g .)" "$cache" "$cache/build" "$cache/package" build build-package
    debian_root_make

    root=$(mktemp -d)
    trap 'rmdir "$root"' EXIT
    if ! unshare --mount --propagation private -- "$me" --inside "$root"; then
        debian_root_fail "the build, a test or a check FAILED on $release (see above)"
    fi
}
