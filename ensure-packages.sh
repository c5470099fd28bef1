#!/bin/sh
# Makes sure the Debian packages named on the command line are installed:
# each is known by a command it provides. The missing ones are installed
# together with apt-get when this is root on a Debian machine; otherwise
# the script says which packages to install and fails.
#
# Use: sh ./ensure-packages.sh PACKAGE...   (flex, ninja-build, groff-base, afl++, time, python3)

command_of() {
    case "$1" in
        flex) echo flex ;;
        ninja-build) echo ninja ;;
        groff-base) echo groff ;;
        afl++) echo afl-clang-fast++ ;;
        time) echo /usr/bin/time ;;
        *) echo "$1" ;;
    esac
}

missing=
for package in "$@"; do
    command -v "$(command_of "$package")" >/dev/null 2>&1 || missing="$missing $package"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "installing$missing" >&2
    # shellcheck disable=SC2086
    (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing) >/dev/null || {
        echo "apt-get could not install$missing" >&2
        exit 1
    }
    exit 0
fi
echo "needed: the Debian packages$missing (apt-get install$missing)" >&2
exit 1
