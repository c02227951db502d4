#!/usr/bin/env bash
# Configures and builds the whole tree (or only the targets named as arguments) into build/
# (or $KRV_BUILD_DIR); $KRV_JOBS compile jobs (default: one per core). Uses ccache when it is
# installed.
# KRV_SANITIZE=1 builds under AddressSanitizer and UndefinedBehaviorSanitizer instead, into
# build-asan/ (gcc's instrumentation brings false warnings, so warnings stay warnings there).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
options=(-DKRV_SANITIZE=OFF)
build=${KRV_BUILD_DIR:-$top/build}
if [ "${KRV_SANITIZE:-0}" = 1 ]; then
  options=(-DKRV_SANITIZE=ON -DKRV_WERROR=OFF -DKRV_BUILD_BENCH=OFF)
  build=${KRV_BUILD_DIR:-$top/build-asan}
fi
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KRV_BUILD_TYPE:-RelWithDebInfo} "${options[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" "${targets[@]}"
