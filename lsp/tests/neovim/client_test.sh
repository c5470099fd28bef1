#!/bin/sh
# Runs the Neovim client test against a tplc-lsp binary, in a scratch
# directory, with a time limit. Status 77 (skipped) where nvim is missing.
#
# Use: sh client_test.sh TPLC-LSP
set -eu
server=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v nvim >/dev/null 2>&1 || { echo "nvim is not installed (apt-get install neovim)"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
timeout 60 nvim --headless -u NONE -i NONE -n \
    -c "lua SERVER = '$server'; DIR = '$dir'" \
    -c "luafile $here/client_test.lua" </dev/null
