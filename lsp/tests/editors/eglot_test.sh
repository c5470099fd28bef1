#!/bin/sh
# Emacs set up as tplc(1) says (eglot, from Debian's elpa-eglot on Emacs
# 28), run in batch: a template opens in tpl-mode, eglot starts tplc-lsp
# from PATH, the diagnostics of a misspelt keyword arrive through flymake,
# a hover answers and eglot's rename changes the declaration and its uses.
# Status 77 (skipped) where Emacs or eglot is missing.
#
# Use: sh eglot_test.sh TPLC-LSP MANUAL
set -eu
server=$1
manual=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/manual_block.sh"
command -v emacs >/dev/null 2>&1 || { echo "emacs is not installed (sh ./ensure-packages.sh emacs-nox elpa-eglot)"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-eglot-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/home"
ln -s "$server" "$work/bin/tplc-lsp"
manual_block "$manual" "Emacs with eglot" >"$work/home/.emacs"
grep -q 'eglot-server-programs' "$work/home/.emacs" || { echo "FAILED: the manual's Emacs lines: $(cat "$work/home/.emacs")"; exit 1; }
# An interactive Emacs activates the installed packages, then reads ~/.emacs;
# in batch both are asked for.
HOME=$work/home PATH=$work/bin:$PATH timeout 60 emacs --batch \
    --eval '(package-initialize)' \
    --eval "(unless (require 'eglot nil t) (message \"eglot is not installed\") (kill-emacs 77))" \
    -l "$work/home/.emacs" --eval "(setq tplc-test-dir \"$work\")" -l "$here/eglot_test.el"
