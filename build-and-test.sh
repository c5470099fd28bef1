#!/bin/sh
# Builds tplc and its tests into build/ and runs every test.
set -e
cd "$(dirname "$0")"
sh ./ensure-packages.sh libgtest-dev ninja-build groff-base nodejs npm vim neovim strace
sh ./build.sh all -DTPLC_TESTS=ON
ctest --test-dir build --output-on-failure -j "$(nproc)"
