#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${ORV_RUN_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF -DORV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ ! -x "$build/orvstatik" ]; then
  echo "orvSTATİK: the application itself is not built yet; there is nothing to start."
  echo "The platform layer and the libraries below the application are built; scripts/test.sh runs their tests."
  exit 0
fi
exec "$build/orvstatik" "$@"
