#!/usr/bin/env bash
# Installs what the browser tests need (scripts/install-deps.sh: Debian's chromium, its
# headless shell and chromium-driver, Node.js and playwright-core in tests/e2e/node_modules),
# then builds and runs them: the demo window, and the module's Locations window served by
# krvweb, and the item form served by its test host.
#   bash scripts/web-e2e.sh            install, build, run the browser tests
#   bash scripts/web-e2e.sh install    install only
# Screenshots land in the build tree's artifacts/web folder.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KRV_BUILD_DIR:-$top/build}

"$top/scripts/install-deps.sh"
[ "${1:-}" = install ] && exit 0

cmake -S "$top" -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target krvweb_demo krvweb krvhost krvin krvweb_itemform
cd "$build"
ctest --output-on-failure -R '\.e2e\.'
