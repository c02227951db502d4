#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $KRV_BUILD_DIR); $KRV_JOBS compile
# jobs (default: one per core). Uses ccache when it is installed. Targets given as arguments
# are built instead of everything:  scripts/build.sh krvweb krvhost krvin
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KRV_BUILD_DIR:-$top/build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KRV_BUILD_TYPE:-RelWithDebInfo} "${launcher[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" "${targets[@]}"
