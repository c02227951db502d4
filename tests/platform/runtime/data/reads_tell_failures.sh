#!/bin/bash
# A read's code is asked what it says through the data runtime's rule (read_status.h): a row,
# a row not there, or a failed read. Comparing the code of a get, set or next with 0 alone
# takes a failed read for a row not on file, so the areas above the runtime do not do it.
# The files named below still do, and are to follow; no file joins them.
# Usage: reads_tell_failures.sh <top folder of the sources>
cd "$1" || exit 2
still=(
    frame/fetch_or_clear.cpp
    frame/form/fetched_row.cpp
    frame/reportout/format_report.cpp
    platform/classlib/browse_class.cpp
    reports/bom/bom_lines.cpp
    reports/formats/format_rows.cpp
    reports/formats/limit_parts.cpp
    reports/formats/limit_range.h
    reports/formats/report_format_form.cpp
    reports/listing/inventory_listing_rows.h
    reports/listing/print_in_master.cpp
    reports/stock/valuation_lines.cpp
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
