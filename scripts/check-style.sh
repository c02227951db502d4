#!/usr/bin/env bash
# Checks what a change touched against .clang-format and .clang-tidy: the lines it changed
# must be formatted, and the C++ files it changed must pass clang-tidy (warnings in the
# headers it changed count too). The tree as a whole is not reformatted. Over the whole tree,
# nothing under platform/ may include the module, its records or the suite above it.
#   bash scripts/check-style.sh [BASE]
# BASE defaults to the merge base with main on a branch and to the previous commit on main.
# clang-tidy reads the compile commands of build/ (or $KRV_BUILD_DIR), configured if missing,
# each source under its own target's command in a unity build too.
# `git clang-format BASE` applies the formatting the check asks for.
# KRV_STYLE_REPORT_ONLY=1 prints the findings without failing.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"

base=${1:-}
if [ -z "$base" ]; then
  for main in origin/main main; do
    git rev-parse -q --verify "$main^{commit}" >/dev/null || continue
    fork=$(git merge-base HEAD "$main")
    [ "$fork" != "$(git rev-parse HEAD)" ] && base=$fork
    break
  done
  if [ -z "$base" ]; then
    if ! git rev-parse -q --verify 'HEAD~1^{commit}' >/dev/null; then
      echo "check-style: no previous commit to compare with; nothing checked"
      exit 0
    fi
    base=HEAD~1
  fi
fi

# The platform is the floor the module stands on: nothing under platform/ includes the module,
# its records or the suite's stand-ins above it. Checked over the whole tree, not only the change.
failed=0
upward=$(git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(records|frame|items|transactions|reports|suite|module)/' \
  -- 'platform/' || true)
if [ -n "$upward" ]; then
  echo "$upward"
  echo "check-style: the platform files above include what stands above the platform"
  failed=1
else
  echo "check-style: nothing under platform/ includes what stands above it"
fi

mapfile -t changed < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
if [ ${#changed[@]} -eq 0 ]; then
  echo "check-style: no C++ file changed since $(git rev-parse --short "$base")"
  [ $failed = 1 ] && [ "${KRV_STYLE_REPORT_ONLY:-0}" != 1 ] && exit 1
  exit 0
fi
echo "check-style: ${#changed[@]} C++ files changed since $(git rev-parse --short "$base")"

format=$(git clang-format --diff --extensions cpp,h "$base" -- "${changed[@]}" || true)
if ! grep -q '^diff ' <<<"$format"; then
  echo "check-style: the changed lines are formatted"
else
  echo "$format"
  echo "check-style: the lines above are not formatted as .clang-format says (git clang-format $base fixes them)"
  failed=1
fi

build=${KRV_BUILD_DIR:-$top/build}
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$top" -B "$build" -G Ninja >/dev/null
fi
# clang-tidy reads each changed source and header (a header with the compile command of a
# source beside it) and reports what it finds in the changed files only.
headers=()
for f in "${changed[@]}"; do
  [[ $f == *.h ]] && headers+=("$top/$f")
done
headerFilter='^$'
if [ ${#headers[@]} -gt 0 ]; then
  headerFilter="^($(printf '%s\n' "${headers[@]}" | sed 's/[.+]/\\&/g' | paste -sd '|'))\$"
fi
# clang cannot compile some system headers that g++ takes (qpdf's JSON.hh holds a vector of its
# own incomplete class, which clang refuses in C++20): a diagnostic located in a header under
# /usr is not the change's, so it is shown but fails nothing. Every finding in our own files does.
tidyOutput=$(mktemp)
# Each source with its own target's command, also in a unity build (see the script).
tidyDatabase=$(mktemp -d)
trap 'rm -rf "$tidyOutput" "$tidyDatabase"' EXIT
python3 "$top/scripts/source_compile_commands.py" "$build/compile_commands.json" "$tidyDatabase/compile_commands.json"
printf '%s\0' "${changed[@]}" |
  xargs -0 -n 1 -P "${KRV_JOBS:-$(nproc)}" clang-tidy -p "$tidyDatabase" --quiet --header-filter="$headerFilter" \
    >"$tidyOutput" 2> >(grep -v ' warnings\? generated\.$' | grep -v '^Error while processing ' >&2) || true
cat "$tidyOutput"
if ! grep -qE '^[^ /][^ ]*:[0-9]+:[0-9]+: (error|warning):|^/([^u]|u[^s]|us[^r]|usr[^/])[^ ]*:[0-9]+:[0-9]+: (error|warning):' "$tidyOutput"; then
  grep -qE ': (error|warning):' "$tidyOutput" &&
    echo "check-style: clang-tidy's only findings are in system headers it cannot compile"
  echo "check-style: clang-tidy finds nothing in the changed files"
else
  echo "check-style: clang-tidy reports the findings above"
  failed=1
fi
if [ $failed = 1 ] && [ "${KRV_STYLE_REPORT_ONLY:-0}" = 1 ]; then
  echo "check-style: reported only (KRV_STYLE_REPORT_ONLY=1)"
  exit 0
fi
exit $failed
