#!/usr/bin/env bash
# The main job: installs what is missing, builds, makes the demo company in ./data (an
# existing one is kept as it is) and serves the module's windows to a web browser.
#   KRV_PORT=8081 bash scripts/run.sh     another port than 8080
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KRV_BUILD_DIR:-$top/build}
data=${KRV_DATA_DIR:-$top/data}
port=${KRV_PORT:-8080}

"$top/scripts/install-deps.sh"
# Only what the main job runs: the host programs and the module, not the tests.
KRV_BUILD_DIR="$build" "$top/scripts/build.sh" krvhost krvweb krvin

host="$build/platform/suite/host/program/krvhost"
web="$build/platform/suite/web/host/krvweb"
module="$build/module/libkrvin.so"
"$host" --demo-company "$data"
data=$(cd "$data" && pwd)

# The web host's settings and users are kept with the company's data (./data is not
# part of the source tree).
ini="$data/krvweb.ini"
users="$data/users.ini"
if [ ! -f "$ini" ]; then
  printf '[Web]\nAddress=127.0.0.1\nPort=%s\nUsers=%s\nModule=%s\n' "$port" "$users" "$module" >"$ini"
fi
if grep -qi '^\[ADM@DEMO\]' "$users" 2>/dev/null; then
  echo "Web user ADM of company DEMO exists (its password was shown when it was added)."
else
  "$web" adduser ADM DEMO "$data" "$ini"
fi

echo
echo "Company database: $data/company.db"
echo "Module library:   $module"
echo "Web settings:     $ini"
echo "Open http://127.0.0.1:$(sed -n 's/^Port=//p' "$ini")/ and sign in as ADM of company DEMO (Ctrl+C stops)."
echo "Run every test with: bash scripts/test.sh"
echo
exec "$web" "$ini"
