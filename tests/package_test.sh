#!/bin/sh
# The Debian package: cpack makes it from the installed tree; it holds both
# programs, their manual pages, the reference page and the editor files,
# and the programs it holds run.
#
# Use: package_test.sh BUILD-DIRECTORY VERSION
set -u
build=$1
version=$2

fail() {
    echo "FAILED: $*"
    exit 1
}

command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb is not installed: not a Debian machine"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    fail "cpack failed: $(cat "$work/cpack.log")"
deb=$(ls "$work"/out/tplc_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no tplc_${version}_*.deb in $work/out: $(ls "$work/out")"
contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c $deb failed"
for path in ./usr/bin/tplc ./usr/bin/tplc-lsp ./usr/share/man/man1/tplc.1 ./usr/share/man/man1/tplc-lsp.1 \
            ./usr/share/man/man5/tplc-template.5 ./usr/share/tplc/editors/tpl.tmLanguage.json \
            ./usr/share/tplc/editors/vim/syntax/tpl.vim ./usr/lib/cmake/tplc/tplcConfig.cmake; do
    printf '%s\n' "$contents" | grep -q " $path\$" || fail "the package lacks $path"
done
[ "$(dpkg-deb -f "$deb" Package)" = tplc ] || fail "the package is not named tplc"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
[ "$("$work/root/usr/bin/tplc" --version)" = "tplc $version" ] || fail "tplc --version of the package"
[ "$("$work/root/usr/bin/tplc-lsp" --version)" = "tplc-lsp $version" ] || fail "tplc-lsp --version of the package"
echo "$(basename "$deb"): $(printf '%s\n' "$contents" | wc -l) entries; both programs run"
