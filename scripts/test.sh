#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test ($KRV_JOBS at once, default
# one per core, as for the build).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
cd "${KRV_BUILD_DIR:-$top/build}"
ctest --output-on-failure --parallel "${KRV_JOBS:-$(nproc)}" "$@"
