#!/bin/sh
# Checks the reference page of the template language: groff finds nothing
# to warn about, with and without tbl; the page carries the project's
# version; it has its sections; and its two keyword tables list exactly the
# keywords that the Vim syntax file knows for each declaration section,
# so that no table row is lost between the tables and the page.
#
#   manual_page_test.sh PAGE VERSION VIM_SYNTAX
set -u
page=$1
version=$2
syntax=$3

fail() {
    echo "FAILED: $*"
    exit 1
}

command -v groff >/dev/null 2>&1 || fail "groff is not installed (sh ./ensure-packages.sh groff-base)"
for preprocess in "" -t; do
    warnings=$(groff $preprocess -man -ww -z "$page" 2>&1) || fail "groff $preprocess -man -ww -z $page failed: $warnings"
    [ -z "$warnings" ] || fail "groff $preprocess -man -ww -z $page printed:
$warnings"
done
head -n 2 "$page" | grep -q "^\.TH .*\"tplc $version\"" || fail "the .TH line does not name tplc $version"

work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-manual5-XXXXXX")
trap 'rm -rf "$work"' EXIT
groff -t -man -Tascii -P-cbou "$page" >"$work/page.txt" 2>&1 || fail "groff could not render the page"
for heading in NAME DESCRIPTION SECTIONS "DATA_SECTION DECLARATIONS" "PARAMETER_SECTION DECLARATIONS" \
    INITIALIZATION_SECTION RUNTIME_SECTION "FUNCTION LINES" "EMBEDDED CODE" COMMENTS "SEE ALSO"; do
    grep -qx "$heading" "$work/page.txt" || fail "the page has no section $heading"
done

# The first word of each table row: the lines after the table's rule, up
# to the next heading or subheading, that start with a word.
table_keywords() {
    awk -v heading="$1 DECLARATIONS" '
        $0 == heading { inside = 1; next }
        inside && /^([A-Z]|   [A-Z])/ { exit }
        inside && /^ *---/ { rows = 1; next }
        rows && /^       [A-Za-z0-9_]/ { print $1 }' "$work/page.txt" | sort
}
syntax_keywords() {
    sed -n "s/^syntax keyword $1 contained \(.*\) nextgroup=.*/\1/p" "$syntax" | tr ' ' '\n' | sort
}
for section in DATA:tplDataKeyword PARAMETER:tplParameterKeyword; do
    table_keywords "${section%%:*}_SECTION" >"$work/table"
    syntax_keywords "${section#*:}" >"$work/syntax"
    [ -s "$work/table" ] || fail "the ${section%%:*}_SECTION table lists no keyword"
    diff "$work/syntax" "$work/table" >"$work/diff" || fail "the ${section%%:*}_SECTION table and the Vim syntax file differ:
$(cat "$work/diff")"
done
echo "groff is silent; the page lists $(table_keywords DATA_SECTION | wc -l) data and $(table_keywords PARAMETER_SECTION | wc -l) parameter keywords"
