#!/bin/sh
# Translates one template with the given options, once without and once
# with -lines, and checks the #line directives:
#   - the -lines output without its #line lines is the output without
#     -lines, for NAME.cpp and NAME.htp; NAME.def, standard output and
#     standard error are the same;
#   - every directive that names NAME.cpp or NAME.htp names the number of
#     the line after it, and every one that names NAME.tpl a template line;
#   - the -lines output compiles against the stand-in runtime headers, with
#     and without NO_AD_INITIALIZE.
#
#   lines_test.sh TPLC STUB_DIR TEMPLATE [OPTION...]
set -u

work_prefix=tplc-lines
. "$(dirname "$0")/arguments.sh"

status=0
fail() {
    echo "$*"
    status=1
}

for variant in plain lines; do
    mkdir "$work/$variant" && cp "$template" "$work/$variant/$name.tpl" || exit 1
done
(cd "$work/plain" && "$tplc" "$@" "$name" >../plain.out 2>../plain.err) || { echo "tplc $* $name failed"; exit 1; }
(cd "$work/lines" && "$tplc" -lines "$@" "$name" >../lines.out 2>../lines.err) ||
    { echo "tplc -lines $* $name failed:"; cat "$work/lines.err"; exit 1; }
cd "$work" || exit 1

cmp -s plain.out lines.out || fail "standard output differs with -lines"
cmp -s plain.err lines.err || fail "standard error differs with -lines"
[ ! -f plain/"$name.def" ] || cmp -s plain/"$name.def" lines/"$name.def" || fail "$name.def differs with -lines"
ls plain >plain.list && ls lines >lines.list
cmp -s plain.list lines.list || fail "with -lines other files are left: $(cat lines.list)"

template_lines=$(wc -l <"$template")
for file in "$name.cpp" "$name.htp"; do
    grep -v '^#line ' lines/"$file" >stripped
    grep -v '^#line ' plain/"$file" >plain.stripped
    cmp -s stripped plain.stripped || { fail "$file without its #line lines differs:"; diff plain.stripped stripped | head -20; }
    grep -q "^#line [0-9]* \"$name.tpl\"\$" lines/"$file" || fail "$file has no directive naming $name.tpl"
    awk -v own="\"$file\"" -v tpl="\"$name.tpl\"" -v last="$template_lines" '
        /^#line / {
            if ($3 == own) { if ($2 != FNR + 1) { print FILENAME ":" FNR ": names line " $2; bad = 1 } }
            else if ($3 == tpl) { if ($2 < 1 || $2 > last + 1) { print FILENAME ":" FNR ": no template line " $2; bad = 1 } }
            else { print FILENAME ":" FNR ": names another file: " $0; bad = 1 }
        }
        END { exit bad }' lines/"$file" || fail "$file: a directive names a wrong line"
done

compiles() {
    (cd lines && $cxx -std=c++17 -fsyntax-only $defines "$@" -I"$stub" -I. "$name.cpp")
}
compiles || fail "the -lines output of tplc $* $name does not compile"
compiles -DNO_AD_INITIALIZE || fail "the -lines output of tplc $* $name does not compile with NO_AD_INITIALIZE"

exit $status
