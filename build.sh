#!/bin/sh
# The build step of both set-up commands: configures build/ (a Release
# build, unless build/ says otherwise) and builds the target.
#
# Use: sh ./build.sh TARGET [CMAKE-OPTION...]   (TARGET tplc, or all)
set -e
cd "$(dirname "$0")"
target=$1
shift
sh ./ensure-packages.sh flex nlohmann-json3-dev
cmake -S . -B build "$@" >/dev/null
cmake --build build --target "$target" -j "$(nproc)"
