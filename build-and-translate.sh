#!/bin/sh
# Builds tplc, the language server and the editor files into build/ (all
# that `cmake --install build` installs) and translates the example
# template in examples/.
set -e
cd "$(dirname "$0")"
sh ./build.sh all
cd examples
../build/tplc catch_at_age
echo "translated examples/catch_at_age.tpl into examples/catch_at_age.cpp and examples/catch_at_age.htp"
