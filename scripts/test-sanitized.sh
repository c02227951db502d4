#!/usr/bin/env bash
# Builds the whole tree under AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/
# (or $KRV_BUILD_DIR) and runs the tests there, the browser tests included (their host
# programs run instrumented); the fuzz targets add a few seconds of mutated inputs each. Any
# memory error, leak or undefined behaviour fails its test. Arguments go to ctest after ours
# (`-E '^$'` runs the areas not yet cleared too).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Areas built here but not yet run: they join as each one is seen to run clean.
not_yet=(items transactions platform.suite platform.kits.autoentry platform.kits.font platform.kits.help
         platform.kits.nettrace platform.kits.os platform.kits.preview platform.kits.spell
         platform.kits.winevent frame.reportout)
exclude=$(printf '%s\n' "${not_yet[@]}" | sed 's/\./\\./g' | paste -sd '|')
"$top/scripts/install-deps.sh"
KRV_SANITIZE=1 "$top/scripts/build.sh"
cd "${KRV_BUILD_DIR:-$top/build-asan}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer_suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure --parallel "${KRV_JOBS:-$(nproc)}" --exclude-regex "^($exclude)\\." "$@"
