#!/bin/sh
# Builds tplc and its tests into build/ and runs every test.
set -e
cd "$(dirname "$0")"
sh ./ensure-packages.sh libgtest-dev ninja-build groff-base nodejs npm vim neovim strace time emacs-nox elpa-eglot
# The editors' tests need the npm packages: asked for here, since a build/
# that build-and-translate.sh configured first has them off.
sh ./build.sh all -DTPLC_TESTS=ON -DTPLC_EDITORS_NPM=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
