#!/usr/bin/env bash
# The main job: installs what is missing, builds, makes the demo company in ./data (an
# existing one is kept as it is) and serves the module's windows to a web browser.
#   KRV_PORT=8081 bash scripts/run.sh     another port than 8080 (kept in web/krvweb.ini for
#                                         the runs after it)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KRV_BUILD_DIR:-$top/build}
data=${KRV_DATA_DIR:-$top/data}
if [ -n "${KRV_PORT:-}" ] && ! [[ $KRV_PORT =~ ^[0-9]{1,5}$ ]]; then
  echo "KRV_PORT must be a port number, not \"$KRV_PORT\"." >&2
  exit 2
fi

"$top/scripts/install-deps.sh"
# Only what the main job runs: the host programs and the module, not the tests.
KRV_BUILD_DIR="$build" "$top/scripts/build.sh" krvhost krvweb krvin

host="$build/suite/host/program/krvhost"
web="$build/suite/web/host/krvweb"
module="$build/module/libkrvin.so"
"$host" --demo-company "$data"
data=$(cd "$data" && pwd)

# The web host's settings and users live in web/ beside the company's data folder, never
# inside it, readable by their owner only. A first run of an older layout moves them there.
web_dir=${KRV_WEB_DIR:-$(dirname "$data")/web}
mkdir -p "$web_dir"
chmod 700 "$web_dir"
web_dir=$(cd "$web_dir" && pwd)
ini="$web_dir/krvweb.ini"
users="$web_dir/users.ini"
for old in krvweb.ini users.ini; do
  if [ -f "$data/$old" ] && [ ! -f "$web_dir/$old" ]; then mv "$data/$old" "$web_dir/$old"; fi
done
if [ -f "$ini" ] && grep -q "^Users=$data/users.ini" "$ini"; then
  sed -i "s|^Users=.*|Users=$users|" "$ini"
fi
if [ ! -f "$ini" ]; then
  (umask 077 && printf '[Web]\nAddress=127.0.0.1\nPort=%s\nUsers=%s\nModule=%s\n' "${KRV_PORT:-8080}" "$users" "$module" >"$ini")
elif [ -n "${KRV_PORT:-}" ] && ! grep -q "^Port=$KRV_PORT\$" "$ini"; then
  sed -i "s|^Port=.*|Port=$KRV_PORT|" "$ini"
  echo "Port $KRV_PORT is kept in $ini from now on."
fi
chmod 600 "$ini"
if grep -qi '^\[ADM@DEMO\]' "$users" 2>/dev/null; then
  echo "Web user ADM of company DEMO exists (its password was shown when it was added)."
else
  "$web" adduser --rights all ADM DEMO "$data" "$ini"
fi

echo
echo "Company database: $data/company.db"
echo "Module library:   $module"
echo "Web host program: $web"
echo "Web settings:     $ini (users: $users)"
echo "Open http://127.0.0.1:$(sed -n 's/^Port=//p' "$ini")/ and sign in as ADM of company DEMO (Ctrl+C stops)."
echo "Run every test with: bash scripts/test.sh"
echo
# The host runs in the company's data folder: what the module keeps in its current folder
# (the auto-entry file EasyAutoEntry.tps, its INI files) stays with the company's data.
cd "$data"
exec "$web" "$ini"
