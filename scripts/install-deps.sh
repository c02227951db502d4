#!/usr/bin/env bash
# Installs everything the build, the tests and the host need on Debian 12 (run as root).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config clang-format clang-tidy
  mold   # links the test programs several times faster than the system's linker
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  libcairo2-dev libfontconfig-dev libfreetype-dev fonts-liberation2 fonts-liberation
  libqpdf-dev libjpeg-dev qpdf poppler-utils libwmf-bin
  libssl-dev openssl   # signing PDF files; the tests make their certificates with openssl
  libcurl4-openssl-dev python3-aiosmtpd cups-client
  hunspell libhunspell-dev hunspell-en-us
  libsodium-dev libboost-dev nlohmann-json3-dev
  libcpp-httplib-dev   # the web host's tests talk to it through its client
  chromium chromium-driver
  chromium-headless-shell   # the browser tests run it: the same engine, in half the processor time
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
if ! command -v npm >/dev/null; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y -qq nodejs npm
fi
# The browser tests drive Debian's chromium (its headless shell) through playwright-core.
top=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "$top/tests/e2e/node_modules/playwright-core" ]; then
  (cd "$top/tests/e2e" && npm ci --no-audit --no-fund --loglevel=error)
fi
# The page's own libraries (the report designer's drag and resize), served by the host.
if [ ! -f "$top/platform/web/vendor/node_modules/interactjs/dist/interact.min.js" ]; then
  (cd "$top/platform/web/vendor" && npm ci --no-audit --no-fund --loglevel=error)
fi
