#!/bin/sh
# tplc-lsp's command line: tplc's options after --, with --stdio before or
# after them (clients add it at the end); anything else is refused with
# status 2 and one line on standard error.
#
#   arguments_test.sh TPLC_LSP
set -u
lsp=$1
status=0
fail() {
    echo "$*"
    status=1
}

# A client that ends its input at once: the server stops with status 1
# (no shutdown) and writes nothing to standard error.
for args in "--stdio" "-- -relaxed" "-- -relaxed --stdio" "--stdio -- -relaxed -bounds"; do
    # shellcheck disable=SC2086
    "$lsp" $args </dev/null >/dev/null 2>err
    code=$?
    [ "$code" = 1 ] || fail "tplc-lsp $args: status $code, expected 1"
    [ -s err ] && fail "tplc-lsp $args wrote: $(cat err)"
done

expect_refused() {
    # $1: the message; the rest: the arguments
    message=$1
    shift
    "$lsp" "$@" </dev/null >/dev/null 2>err
    code=$?
    [ "$code" = 2 ] || fail "tplc-lsp $*: status $code, expected 2"
    [ "$(cat err)" = "$message" ] || fail "tplc-lsp $*: wrote '$(cat err)'"
}
expect_refused "tplc-lsp: unknown argument '-relaxed'; tplc-lsp takes --help or --version" -relaxed
expect_refused "tplc-lsp: '-relax' is no option of a translation; after -- come tplc's options, as -relaxed" -- -relax
expect_refused "tplc-lsp: '-o' is no option of a translation; after -- come tplc's options, as -relaxed" -- -o out
rm -f err
exit $status
