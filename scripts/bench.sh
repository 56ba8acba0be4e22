#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those named, e.g. scripts/bench.sh bench_lines).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ $# -gt 0 ]; then list=("$@"); else list=($(cd "$build" && ls bench_* 2>/dev/null)); fi
for b in "${list[@]}"; do "$build/$b"; done
