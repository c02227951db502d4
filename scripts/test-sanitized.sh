#!/usr/bin/env bash
# Builds the lower floors' tests and the fuzz targets under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them there; the fuzz targets add a
# few seconds of mutated inputs each. Any memory error, leak or undefined behaviour fails its
# test. The areas listed are those that run clean so far; the others join as they do.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
areas=(platform.runtime.core platform.runtime.data platform.runtime.report.metafile platform.kits.pdf
       platform.classlib records)
targets=(fuzz_expression fuzz_picture fuzz_ini_file fuzz_metafile fuzz_page_image fuzz_marker_scan)
pattern=fuzz
for area in "${areas[@]}"; do
  targets+=("test_${area//./_}")
  pattern+="|${area//./\\.}"
done
"$top/scripts/install-deps.sh"
KRV_SANITIZE=1 "$top/scripts/build.sh" "${targets[@]}"
cd "${KRV_BUILD_DIR:-$top/build-asan}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$top/tests/sanitizer_suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --output-on-failure --parallel "$(nproc)" --tests-regex "^($pattern)\\." "$@"
