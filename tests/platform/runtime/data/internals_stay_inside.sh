#!/bin/bash
# Areas above the data runtime use its public headers only: no file of theirs includes
# platform/runtime/data/internal/ or sqlite3.h. The auto-entry kit keeps its own small
# database file, apart from the company's, and is the one exception.
# Usage: internals_stay_inside.sh <top folder of the sources>
cd "$1" || exit 2
found=$(grep -rlE '#include ("platform/runtime/data/internal/|<sqlite3\.h>)' \
            platform frame items records module transactions reports 2>/dev/null \
        | grep -v '^platform/runtime/data/' | grep -v '^platform/kits/autoentry/')
if [ -n "$found" ]; then
    echo "These files reach past the data runtime's public headers:"
    echo "$found"
    exit 1
fi
