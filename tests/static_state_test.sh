#!/bin/sh
# The translation library keeps no mutable state at file scope or in
# static variables: every object in a writable data section of the library
# (.data, .bss, but not the read-only-after-relocation .data.rel.ro) is
# listed, and the only one allowed is the output pair that the signal
# handlers read. Virtual tables and type information are the compiler's own;
# yy_start_state_list is the scanner engine's, with the -CF tables: pointers
# into its constant transition table, never written, but declared without
# const, so that a build that does not optimise keeps it writable.
#
# Use: sh static_state_test.sh LIBRARY
set -e
library=$1
found=$(objdump -t -C "$library" |
    awk '/ O / && ($4 ~ /^\.(data|bss)/) && ($4 !~ /^\.data\.rel\.ro/) { $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' |
    grep -v -e '^vtable for ' -e '^typeinfo for ' -e '^typeinfo name for ' -e 'DW\.ref\.' -e '^yy_start_state_list$' |
    sort -u)
allowed='driver::(anonymous namespace)::signal_pair'
status=0
if [ -n "$found" ]; then
    other=$(echo "$found" | grep -vxF "$allowed" || true)
    if [ -n "$other" ]; then
        echo "writable state at file scope or in static variables:"
        echo "$other"
        status=1
    fi
fi
echo "$found" | grep -qxF "$allowed" || { echo "the signal handlers' pair is not found: is this the library?"; status=1; }
[ $status = 0 ] && echo "the one writable object: $allowed"
exit $status
