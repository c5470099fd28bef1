#!/bin/sh
# Makes sure the Debian packages named on the command line are installed:
# each is known by a command or a file it provides. The missing ones are installed
# together with apt-get when this is root on a Debian machine; otherwise
# the script says which packages to install and fails.
#
# Use: sh ./ensure-packages.sh PACKAGE...
# (flex, libgtest-dev, ninja-build, groff-base, afl++, time, python3, nodejs,
# npm, vim, nlohmann-json3-dev, neovim, strace)

installed() {
    case "$1" in
        libgtest-dev) test -e /usr/include/gtest/gtest.h ;;
        ninja-build) command -v ninja ;;
        groff-base) command -v groff ;;
        afl++) command -v afl-clang-fast++ ;;
        time) test -x /usr/bin/time ;;
        nodejs) command -v node ;;
        nlohmann-json3-dev) test -e /usr/include/nlohmann/json.hpp ;;
        neovim) command -v nvim ;;
        emacs-nox) command -v emacs ;;
        elpa-eglot) ls -d /usr/share/emacs/site-lisp/elpa/eglot-* ;;
        *) command -v "$1" ;;
    esac
}

missing=
for package in "$@"; do
    installed "$package" >/dev/null 2>&1 || missing="$missing $package"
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
