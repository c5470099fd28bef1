#!/bin/sh
# Vim set up as tplc(1) says: its .vimrc lines, the runtime path first,
# then filetype and syntax; a template opens with the tpl file type and
# syntax.
#
# Use: sh vim_runtimepath_test.sh MANUAL VIMDIR
set -eu
manual=$1
vimdir=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/manual_block.sh"
command -v vim >/dev/null 2>&1 || { echo "FAILED: vim is not installed (sh ./ensure-packages.sh vim)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-vimrc-XXXXXX")
trap 'rm -rf "$work"' EXIT
manual_block "$manual" Vim | sed "s|prefix/share/tplc/editors/vim|$vimdir|" >"$work/vimrc"
grep -q "^set runtimepath+=$vimdir\$" "$work/vimrc" || { echo "FAILED: the manual's Vim lines: $(cat "$work/vimrc")"; exit 1; }
printf 'DATA_SECTION\n  init_int n\n' >"$work/model.tpl"
HOME=$work vim -u "$work/vimrc" -N -es -i NONE \
    -c "call writefile([&filetype, get(b:, 'current_syntax', '')], '$work/result')" -c 'qall!' "$work/model.tpl" \
    </dev/null >/dev/null 2>&1 || true
result=$(tr '\n' ' ' <"$work/result" 2>/dev/null || echo none)
[ "$result" = "tpl tpl " ] || { echo "FAILED: file type and syntax of a template: $result"; exit 1; }
echo "vim: a template opens as tpl with the manual's .vimrc lines"
