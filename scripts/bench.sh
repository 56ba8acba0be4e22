#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those named, e.g. scripts/bench.sh bench_lines).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_TESTS=OFF -DORV_BENCH=ON >/dev/null
cmake --build "$build" -j "${ORV_JOBS:-$(nproc)}"
if [ $# -gt 0 ]; then list=("$@"); else list=($(cd "$build" && ls bench_* 2>/dev/null)); fi
# The yardstick solvers run on one thread, as our own do: OpenBLAS's idle threads would otherwise spin on the other
# cores, and the CPU-time ratios the solver benchmarks print would mean nothing.
export OPENBLAS_NUM_THREADS=${OPENBLAS_NUM_THREADS:-1}
for b in "${list[@]}"; do "$build/$b"; done
