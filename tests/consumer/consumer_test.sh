#!/bin/sh
# Builds the consumer project beside this script against tplc as a user's
# project would, in a scratch directory:
#
#   consumer_test.sh MODE GENERATOR TPLC_BUILD_DIR TPLC_SOURCE_DIR STUB_DIR
#
# MODE installed:     installs TPLC_BUILD_DIR into a scratch prefix, finds the
#                     package there, builds, and checks that after one
#                     template changes only that model is translated again.
# MODE build-tree:    adds TPLC_SOURCE_DIR as a sub-project and builds; the
#                     tplc built there must do the translating. The
#                     consumer's install must hold nothing of tplc, and
#                     with -DTPLC_INSTALL=ON the whole package.
# MODE template-line: an undeclared name in a PROCEDURE_SECTION line must make
#                     the build fail with a message naming the template and
#                     its line. That needs #line directives from tplc -lines:
#                     without them the test says so and exits 77 (skipped).
#
# CMAKE and CXX may name the cmake and the C++ compiler to use.
set -u

mode=$1
generator=$2
tplc_build=$3
tplc_source=$4
stub=$5
cmake=${CMAKE:-cmake}
here=$(cd "$(dirname "$0")" && pwd)

fail() {
    echo "FAILED: $*"
    exit 1
}

if [ "$generator" = Ninja ] && ! command -v ninja >/dev/null 2>&1; then
    fail "ninja is not installed (Debian package ninja-build: sh ./ensure-packages.sh ninja-build)"
fi
if [ "$generator" = "Unix Makefiles" ] && ! command -v make >/dev/null 2>&1; then
    fail "make is not installed"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-consumer-XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$here" "$work/src" || fail "cannot copy the consumer project"
rm -f "$work/src/consumer_test.sh"

# Installs the build tree $1 into the prefix $2.
install_into() {
    "$cmake" --install "$1" --prefix "$2" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log"; fail "cmake --install $1"; }
}

# Every file of the package must be in the prefix $1.
check_package_in() {
    for file in bin/tplc lib/cmake/tplc/tplcConfig.cmake lib/cmake/tplc/tplcConfigVersion.cmake \
        lib/cmake/tplc/tplc_add_model.cmake share/man/man1/tplc.1; do
        [ -f "$1/$file" ] || fail "the install left no $file in $1"
    done
}

install_package() {
    install_into "$tplc_build" "$work/prefix"
    check_package_in "$work/prefix"
}

configure() {
    # $@: further cache settings
    cxx_setting=
    [ -n "${CXX:-}" ] && cxx_setting="-DCMAKE_CXX_COMPILER=$CXX"
    "$cmake" -S "$work/src" -B "$work/build" -G "$generator" -DTPLC_RUNTIME_STUB="$stub" $cxx_setting "$@" \
        >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "configuring the consumer"; }
}

# Builds; the output is kept in $work/build.log and the status returned.
build() {
    "$cmake" --build "$work/build" --parallel 4 >"$work/build.log" 2>&1
}

translations() {
    # The models translated by the last build, one a line.
    sed -n 's/.*Translating model template models\/\([a-z]*\)\.tpl with tplc.*/\1/p' "$work/build.log" | sort | tr '\n' ' '
}

check_outputs() {
    for file in growth/growth.cpp growth/growth.htp harvest/harvest.cpp harvest/harvest.htp harvest/harvest.def; do
        [ -f "$work/build/tplc/$file" ] || fail "no $file under the consumer's tplc/ directory"
    done
    [ -e "$work/build/tplc/growth/growth.def" ] && fail "growth.def written without -dll"
    for object in growth harvest; do
        find "$work/build" -name "$object.cpp.o" | grep -q . || fail "no object file of $object.cpp"
    done
    grep -q '^#include <growth.htp>$' "$work/build/tplc/growth/growth.cpp" || fail "growth.cpp does not include growth.htp by its name"
    grep -q 'void _export harvest(char \*\* dll_options)' "$work/build/tplc/harvest/harvest.cpp" ||
        fail "harvest.cpp has no DLL function named harvest"
    grep -q 'ad_exit=&ad_boundf;' "$work/build/tplc/growth/growth.cpp" || fail "growth.cpp was not translated with -bounds"
    grep -q "^growth: $work/build/tplc/growth/growth.cpp;$work/build/tplc/growth/growth.htp$" "$work/build/outputs.txt" ||
        fail "TPLC_growth_OUTPUTS: $(cat "$work/build/outputs.txt")"
    grep -q "^harvest: .*/harvest.cpp;.*/harvest.htp;.*/harvest.def$" "$work/build/outputs.txt" ||
        fail "TPLC_harvest_OUTPUTS: $(cat "$work/build/outputs.txt")"
}

case "$mode" in
installed)
    install_package
    # Found both ways a user points CMake at a prefix.
    if [ "$generator" = Ninja ]; then
        configure -DCMAKE_PREFIX_PATH="$work/prefix"
    else
        configure -Dtplc_DIR="$work/prefix/lib/cmake/tplc"
    fi
    # The custom command runs the tplc of the scratch prefix with the
    # function's arguments.
    grep -rq "$work/prefix/bin/tplc -lines -gnu_errors -all_errors -o $work/build/tplc/growth -bounds $work/src/models/growth" \
        "$work/build" --include=build.ninja --include=build.make ||
        fail "the custom command does not run the tplc installed in the scratch prefix"
    # The version file: 1.x is accepted, 2.0 is not.
    mkdir "$work/v2"
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(v2 NONE)\nfind_package(tplc 2.0 REQUIRED)\n' \
        >"$work/v2/CMakeLists.txt"
    if "$cmake" -S "$work/v2" -B "$work/v2/build" -DCMAKE_PREFIX_PATH="$work/prefix" >"$work/v2.log" 2>&1; then
        fail "find_package(tplc 2.0) accepted version $(grep PACKAGE_VERSION "$work/prefix/lib/cmake/tplc/tplcConfigVersion.cmake" | head -n 1)"
    fi
    grep -q 'tplcConfig.cmake, version: 1.0.0' "$work/v2.log" || { cat "$work/v2.log"; fail "find_package(tplc 2.0) failed for another reason"; }
    build || { cat "$work/build.log"; fail "the first build"; }
    echo "--- first build ($generator)"
    cat "$work/build.log"
    [ "$(translations)" = "growth harvest " ] || fail "the first build translated: $(translations)"
    check_outputs

    build || { cat "$work/build.log"; fail "the second build"; }
    [ -z "$(translations)" ] || fail "a build with nothing changed translated again: $(translations)"

    harvest_before=$(stat -c %y "$work/build/tplc/harvest/harvest.cpp")
    sleep 1
    printf '  f+=0.5*square(b);\n' >>"$work/src/models/growth.tpl"
    build || { cat "$work/build.log"; fail "the build after growth.tpl changed"; }
    echo "--- after growth.tpl changed"
    cat "$work/build.log"
    [ "$(translations)" = "growth " ] || fail "after growth.tpl changed the build translated: $(translations)"
    grep -q '^  f+=0.5\*square(b);$' "$work/build/tplc/growth/growth.cpp" || fail "growth.cpp lacks the new line"
    [ "$(stat -c %y "$work/build/tplc/harvest/harvest.cpp")" = "$harvest_before" ] || fail "harvest.cpp was written again"
    ;;
build-tree)
    configure -DTPLC_SOURCE_DIR="$tplc_source"
    build || { cat "$work/build.log"; fail "the build with tplc as a sub-project"; }
    [ "$(translations)" = "growth harvest " ] || { cat "$work/build.log"; fail "the build translated: $(translations)"; }
    check_outputs
    # The tplc of the sub-project translated, not one from elsewhere.
    grep -rq "$work/build/tplc-build/tplc -lines -gnu_errors -all_errors -o $work/build/tplc/growth -bounds $work/src/models/growth" \
        "$work/build" --include=build.ninja --include=build.make ||
        fail "the custom command does not run the tplc built in the sub-project"
    echo "built with the sub-project's tplc ($generator)"
    # The consumer installs nothing of its own, and a sub-project tplc
    # installs nothing by default: the consumer's install leaves its prefix
    # empty. With TPLC_INSTALL=ON the consumer's install holds the package.
    install_into "$work/build" "$work/consumer-prefix"
    left=$(find "$work/consumer-prefix" \( -type f -o -type l \) 2>/dev/null | sed "s|^$work/consumer-prefix/||")
    [ -z "$left" ] || fail "the consumer's install put files of the sub-project into its prefix: $left"
    configure -DTPLC_SOURCE_DIR="$tplc_source" -DTPLC_INSTALL=ON
    build || { cat "$work/build.log"; fail "the build with TPLC_INSTALL=ON"; }
    install_into "$work/build" "$work/consumer-prefix-on"
    check_package_in "$work/consumer-prefix-on"
    echo "the consumer's install holds tplc with TPLC_INSTALL=ON only"
    ;;
template-line)
    install_package
    probe="$work/probe"
    mkdir "$probe"
    printf 'DATA_SECTION\n  init_int n\nPARAMETER_SECTION\n  init_number a\n  objective_function_value f\nPROCEDURE_SECTION\n  f=a;\n' \
        >"$probe/m.tpl"
    (cd "$probe" && "$work/prefix/bin/tplc" -lines m >/dev/null 2>&1) || fail "tplc -lines m failed on a tiny template"
    if ! grep -q '^#line ' "$probe/m.cpp"; then
        echo "SKIPPED: tplc -lines writes no #line directives yet, so compiler messages cannot name the template line"
        exit 77
    fi
    # An undeclared name as the second code line of growth's PROCEDURE_SECTION.
    awk '{ print } /^PROCEDURE_SECTION$/ { procedure = NR } procedure && NR == procedure + 1 { print "  f+=undeclared_name;" }' \
        "$work/src/models/growth.tpl" >"$work/growth.tpl" && mv "$work/growth.tpl" "$work/src/models/growth.tpl"
    line=$(grep -n '^  f+=undeclared_name;$' "$work/src/models/growth.tpl" | cut -d: -f1)
    [ -n "$line" ] || fail "the undeclared name was not put into growth.tpl"
    configure -DCMAKE_PREFIX_PATH="$work/prefix"
    if build; then
        cat "$work/build.log"
        fail "the build with an undeclared name in growth.tpl succeeded"
    fi
    echo "--- the failed build ($generator)"
    cat "$work/build.log"
    grep -Eq "(^|/)growth\.tpl:$line:.*undeclared_name" "$work/build.log" ||
        fail "no compiler message names models/growth.tpl, line $line, and the undeclared name"
    ;;
*)
    fail "unknown mode $mode"
    ;;
esac
echo "passed: $mode ($generator)"
