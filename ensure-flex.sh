#!/bin/sh
# flex generates the scanner. Installs it with apt-get when it is missing and
# this is root on a Debian machine; otherwise says which package to install.
command -v flex >/dev/null 2>&1 && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "installing flex" >&2
    (apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq flex) >/dev/null || {
        echo "apt-get could not install flex" >&2
        exit 1
    }
    exit 0
fi
echo "tplc needs flex to build: install the Debian package 'flex' (apt-get install flex)" >&2
exit 1
