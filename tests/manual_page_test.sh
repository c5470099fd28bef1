#!/bin/sh
# Checks the manual page: groff finds nothing to warn about, the page
# carries the project's version, and every option that `tplc --help` lists
# has its entry under OPTIONS.
#
#   manual_page_test.sh PAGE VERSION TPLC
set -u
page=$1
version=$2
tplc=$3

fail() {
    echo "FAILED: $*"
    exit 1
}

command -v groff >/dev/null 2>&1 || fail "groff is not installed (Debian package groff-base: sh ./ensure-packages.sh groff-base)"
warnings=$(groff -man -ww -z "$page" 2>&1) || fail "groff -man -ww -z $page failed: $warnings"
[ -z "$warnings" ] || fail "groff -man -ww -z $page printed:
$warnings"

head -n 1 "$page" | grep -q "\"tplc $version\"" || fail "the .TH line does not name tplc $version: $(head -n 1 "$page")"

work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-manual-XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$tplc" --help >usage.txt) || fail "tplc --help failed"
options=$(sed -n 's/^  \(-[-a-z_]*\)\(, \(-[a-z]*\)\)\{0,1\}.*/\1 \3/p' "$work/usage.txt")
[ -n "$options" ] || fail "no options found in the usage text"
entries=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | grep '^\.B')
count=0
for option in $options; do
    escaped=$(printf '%s' "$option" | sed 's/-/\\\\-/g')
    printf '%s\n' "$entries" | grep -q -- "$escaped\\( \\|\"\\|\$\\)" || fail "the manual page has no entry for $option"
    count=$((count + 1))
done
echo "groff is silent; $count options of the usage text have entries"
