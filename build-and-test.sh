#!/bin/sh
# Builds tplc and its tests into build/ and runs every test.
set -e
cd "$(dirname "$0")"
sh ./ensure-packages.sh flex ninja-build groff-base
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTPLC_TESTS=ON >/dev/null
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
