# The arguments of the compile-test scripts, sourced by them after their
# own flags: TPLC STUB_DIR TEMPLATE [OPTION...]. Sets tplc, stub and
# template (absolute paths), cxx, name (the template's base name), a
# scratch directory work (removed at exit) named after the given prefix,
# and the defines that the stand-in needs for the option set; the options
# stay in "$@".
absolute() {
    case $1 in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac
}
tplc=$(absolute "$1")
stub=$(absolute "$2")
template=$(absolute "$3")
shift 3

cxx=${CXX:-g++}
name=$(basename "$template" .tpl)
work=$(mktemp -d "${TMPDIR:-/tmp}/$work_prefix-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The debug wrapper's main passes dll_options with the type of the option set.
defines=""
for option in "$@"; do
    [ "$option" = "-gaussdll" ] && defines="-DSTUB_GAUSS_OPTIONS"
done
