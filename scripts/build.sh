#!/usr/bin/env bash
# Configures and builds the whole tree (or only the targets named as arguments) into build/
# (or $KRV_BUILD_DIR); $KRV_JOBS compile jobs (default: one per core); $KRV_BUILD_TYPE picks
# the build type (default RelWithDebInfo). Uses ccache when it is installed.
# Warnings are errors when $KRV_WERROR is ON, which CI sets (.ci/run); otherwise the build
# folder keeps what it was configured with (off in a new one). $KRV_UNITY=ON compiles
# the libraries and tests in batches (quicker from scratch, slower after editing one file; CI
# sets it).
# KRV_SANITIZE=1 builds under AddressSanitizer and UndefinedBehaviorSanitizer instead, into
# build-asan/, at -O1 with line tables only (enough for the sanitizers' stack traces, and the
# quickest to compile), without the benchmarks and the browser tests it does not run; gcc's
# instrumentation brings false warnings, so warnings stay warnings there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
options=(-DKRV_SANITIZE=OFF -DCMAKE_BUILD_TYPE="${KRV_BUILD_TYPE:-RelWithDebInfo}")
[ -n "${KRV_WERROR:-}" ] && options+=(-DKRV_WERROR="$KRV_WERROR")
build=${KRV_BUILD_DIR:-$top/build}
if [ "${KRV_SANITIZE:-0}" = 1 ]; then
  options=(-DKRV_SANITIZE=ON -DKRV_WERROR=OFF -DKRV_BUILD_BENCH=OFF -DKRV_BROWSER_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
           "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")
  build=${KRV_BUILD_DIR:-$top/build-asan}
fi
[ -n "${KRV_UNITY:-}" ] && options+=(-DKRV_UNITY="$KRV_UNITY")
if command -v ccache >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$build" -G Ninja "${options[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" --parallel "${KRV_JOBS:-$(nproc)}" "${targets[@]}"
