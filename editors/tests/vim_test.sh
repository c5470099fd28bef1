#!/bin/sh
# Runs vim_syntax_test.vim in Vim over the sample templates of this
# folder, with the generated syntax and ftdetect files first on Vim's
# runtime path, and prints its result. With SAMPLES and CHECKS, the checks
# of the file CHECKS run over the templates of the folder SAMPLES.
#
#   vim_test.sh VIMDIR [SAMPLES CHECKS]
set -u
vimdir=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
samples=$(cd "${2:-$here}" && pwd)
checks=
[ $# -ge 3 ] && checks="let g:tpl_checks = '$3'"

command -v vim >/dev/null 2>&1 || {
    echo "FAILED: vim is not installed (sh ./ensure-packages.sh vim)"
    exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-vim-XXXXXX")
trap 'rm -rf "$work"' EXIT
# Vim's own screen output is of no use here: the checks write the file.
(cd "$samples" && vim -u NONE -N -es -i NONE --cmd "set rtp^=$vimdir" \
    --cmd "let g:tpl_result = '$work/result'" --cmd "$checks" -S "$here/vim_syntax_test.vim" </dev/null >/dev/null 2>&1)
status=$?
[ -s "$work/result" ] || {
    echo "FAILED: vim ended with status $status before the checks were done (an error in the syntax file?)"
    exit 1
}
cat "$work/result"
exit $status
