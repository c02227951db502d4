#!/usr/bin/env bash
# Builds the whole tree under AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (or $KRV_BUILD_DIR) and runs every test there but the browser tests, each test suite in one
# process (cmake/krv.cmake says why); the fuzz targets add a few seconds of mutated inputs
# each. Any memory error, leak or undefined behaviour fails its suite. The browser tests wait
# for a host that answers at its usual pace: an instrumented host on a busy machine misses
# their waits now and then, so they run in the plain build only.
# Arguments go to ctest after ours.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
KRV_SANITIZE=1 "$top/scripts/build.sh"
cd "${KRV_BUILD_DIR:-$top/build-asan}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer_suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure --parallel "${KRV_JOBS:-$(nproc)}" --exclude-regex '\.e2e\.' "$@"
