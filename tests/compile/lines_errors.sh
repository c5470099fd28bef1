#!/bin/sh
# An undeclared name placed in one kind of template text at a time: with
# -lines the compiler must report m.tpl and the template line of the name,
# and for copied lines its column too; without -lines it reports m.cpp.
#
#   lines_errors.sh TPLC STUB_DIR
set -u

absolute() {
    case $1 in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac
}
tplc=$(absolute "$1")
stub=$(absolute "$2")
cxx=${CXX:-g++}
work=$(mktemp -d "${TMPDIR:-/tmp}/tplc-lines-errors-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# Each slot @NAME@ holds 0, or the undeclared name in the row that tests it.
cat >template <<'EOF'
GLOBALS_SECTION
  int zz_global = @GLOBALS@;
DATA_SECTION
  init_int n
  init_vector v(1,@BOUNDS@)
 !! int zz_bang = @BANG@;
 LOCAL_CALCS
    int zz_local = @LOCAL_CALCS@;
 END_CALCS
PARAMETER_SECTION
  init_number a
  objective_function_value f
INITIALIZATION_SECTION
  a @INITIALIZATION@
PRELIMINARY_CALCS_SECTION
  int zz_p = @PRELIMINARY_CALCS@;
PROCEDURE_SECTION
  f=0.0;
  int zz_proc = @PROCEDURE@;
  helper();
FUNCTION helper

  int zz_fun = @FUNCTION@;
REPORT_SECTION
  // a comment line, dropped
  int zz_r = @REPORT@;
FINAL_SECTION
  int zz_f = @FINAL@;
BETWEEN_PHASES_SECTION
  int zz_b = @BETWEEN_PHASES@;
SLAVE_SECTION
  int zz_s = @SLAVE@;
  return imatrix(1,1,1,1);
TOP_OF_MAIN_SECTION
  int zz_t = @TOP_OF_MAIN@;
EOF

status=0
# slot, and whether the name keeps its template column in the output
for row in GLOBALS:column BOUNDS:line BANG:line LOCAL_CALCS:column INITIALIZATION:line \
           PRELIMINARY_CALCS:column PROCEDURE:column FUNCTION:column REPORT:column FINAL:column \
           BETWEEN_PHASES:column SLAVE:column TOP_OF_MAIN:column; do
    slot=${row%%:*}
    check=${row#*:}
    rm -rf run && mkdir run
    sed -e "s/@$slot@/zz_undeclared/" -e 's/@[A-Z_]*@/0/g' template >run/m.tpl
    line=$(grep -n zz_undeclared run/m.tpl | cut -d: -f1)
    column=$(awk -v l="$line" 'NR == l { print index($0, "zz_undeclared") }' run/m.tpl)
    for lines in "" -lines; do
        (cd run && rm -f m.cpp m.htp && "$tplc" $lines m >/dev/null 2>translate.err) ||
            { echo "$slot: tplc $lines m failed: $(cat run/translate.err)"; status=1; continue; }
        (cd run && $cxx -std=c++17 -fsyntax-only -I"$stub" -I. m.cpp) >/dev/null 2>run/compile.err &&
            { echo "$slot: the damaged template compiled"; status=1; continue; }
        error=$(grep 'error:.*zz_undeclared' run/compile.err | head -n 1)
        if [ -z "$lines" ]; then
            expected="m.cpp:"
        elif [ "$check" = column ]; then
            expected="m.tpl:$line:$column:"
        else
            expected="m.tpl:$line:"
        fi
        case $error in
            "$expected"*) ;;
            *) echo "$slot ${lines:-without -lines}: expected $expected, the compiler said: $error"; status=1 ;;
        esac
    done
done
exit $status
