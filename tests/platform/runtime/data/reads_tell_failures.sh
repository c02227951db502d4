#!/bin/bash
# A read's code is asked what it says through the data runtime's rule (read_status.h): a row,
# a row not there, or a failed read. Comparing the code of a get, set or next with 0 alone
# takes a failed read for a row not on file, so the areas above the runtime do not do it.
# Usage: reads_tell_failures.sh <top folder of the sources>
cd "$1" || exit 2
pattern='\.(get\([^)]+\)|next\(\)|previous\(\)|set\([^)]*\)|setToStart\([^)]+\)) *(==|!=) *0'
found=$(grep -rlE "$pattern" --include='*.cpp' --include='*.h' \
            frame items records module transactions reports suite platform/classlib platform/web 2>/dev/null)
if [ -n "$found" ]; then
    echo "These files compare a read's code with 0 alone, taking a failed read for a row not there:"
    grep -nE "$pattern" $found
    exit 1
fi
