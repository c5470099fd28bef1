# Prints the lines of the first .nf/.fi block of tplc(1) after the line
# that is exactly TAG (an entry of the editors' list), groff's escapes
# undone, so that a test runs the lines that the manual gives.
#
# Use: . manual_block.sh; manual_block MANUAL TAG
manual_block() {
    awk -v tag="$2" '
        $0 == tag { found = 1; next }
        found && /^\.nf/ { inside = 1; next }
        inside && /^\.fi/ { exit }
        inside { print }
    ' "$1" | sed -e 's/\\(aq/'"'"'/g' -e 's/\\-/-/g' -e 's/\\fI//g' -e 's/\\fP//g' -e 's/\\e/\\/g'
}
