#!/bin/bash
# A read's code is asked what it says through the data runtime's rule (read_status.h): a row,
# a row not there, or a failed read. Comparing the code of a get, set or next with 0 alone
# takes a failed read for a row not on file, so the areas above the runtime do not do it.
# The files named below still do, and are to follow; no file joins them.
# Usage: reads_tell_failures.sh <top folder of the sources>
cd "$1" || exit 2
still=(
    items/area_editor.cpp
    items/price_editor.cpp
    transactions/lines/job_offsets.cpp
    transactions/lines/serial_lots.cpp
    transactions/tickets/assembly_components.cpp
    transactions/tickets/assembly_marks.cpp
    transactions/tickets/distribution_group.cpp
    transactions/tickets/distribution_list.cpp
    transactions/tickets/ticket_fill.cpp
)
pattern='\.(get\([^)]+\)|next\(\)|previous\(\)|set\([^)]*\)|setToStart\([^)]+\)) *(==|!=) *0'
found=$(grep -rlE "$pattern" --include='*.cpp' --include='*.h' \
            frame items records module transactions reports suite platform/classlib platform/web 2>/dev/null \
        | sort | comm -23 - <(printf '%s\n' "${still[@]}" | sort))
if [ -n "$found" ]; then
    echo "These files compare a read's code with 0 alone, taking a failed read for a row not there:"
    grep -nE "$pattern" $found
    exit 1
fi
for file in "${still[@]}"; do
    if ! grep -qE "$pattern" "$file"; then
        echo "$file no longer compares a read's code with 0: take it off the list above."
        exit 1
    fi
done
