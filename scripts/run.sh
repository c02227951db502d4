#!/usr/bin/env bash
# The main job: installs what is missing, builds, makes the demo company in ./data (an
# existing one is kept as it is) and says where everything is.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KRV_BUILD_DIR:-$top/build}
data=${KRV_DATA_DIR:-$top/data}

"$top/scripts/install-deps.sh"
KRV_BUILD_DIR="$build" "$top/scripts/build.sh"

host="$build/platform/suite/host/program/krvhost"
"$host" --demo-company "$data"

module=$(find "$build/module" -maxdepth 1 -name 'libkrvin.so' 2>/dev/null | head -n 1 || true)
echo
echo "Company database: $data/company.db"
echo "Host program:     $host"
if [ -n "$module" ]; then
  echo "Module library:   $module"
  echo
  echo "Run a procedure of the module on the demo company, for example:"
  echo "  $host --module $module --data $data --run PROCEDURE"
fi
echo
echo "Run every test with: bash scripts/test.sh"
