#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; at the end it shows
# the budget: the wall time of the build and of the tests, the ten slowest test programs and the count of cases.
# ORV_JOBS limits the build and the tests to that many jobs (all cores otherwise); ORV_CCACHE_DIR names the
# compiler cache's folder (ccache's own setting otherwise, ~/.cache/ccache by default: outside the work tree, so
# it outlives the clone). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Includes must run down the layers; a breach fails at once, before the long build.
python3 scripts/check_layers.py
build=${ORV_TEST_BUILD:-build/test}
jobs=${ORV_JOBS:-$(nproc)}
if [ -n "${ORV_CCACHE_DIR:-}" ]; then
  mkdir -p "$ORV_CCACHE_DIR"
  export CCACHE_DIR=$ORV_CCACHE_DIR
fi
# Paths below the work tree are hashed relative to it, so clones in other folders share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}

start=$(date +%s)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)

# Each test program leaves its case counts in test-results/ (platform/testing/TestMain.cpp).
rm -rf "$build/test-results"
status=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure "$@" | tee "$build/ctest-output.txt" || status=$?
tested=$(date +%s)

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
echo
echo "Build: $(minutes $((built - start))) wall; tests: $(minutes $((tested - built))) wall ($jobs jobs)"
echo "The ten slowest test programs (seconds):"
sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$build/ctest-output.txt" | sort -rn | head -10 |
  awk '{ printf "  %8.2f  %s\n", $1, $2 }'
shopt -s nullglob
counts=("$build"/test-results/*.counts)
# Only the GoogleTest programs (test_…) count their cases; the layer check's test is a script.
ran=$(grep -cE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: test_' "$build/ctest-output.txt" || true)
if [ "${#counts[@]}" -lt "$ran" ]; then
  echo "$((ran - ${#counts[@]})) of $ran test programs ended without counting their cases (crashed or stopped)"
fi
if [ "${#counts[@]}" -gt 0 ]; then
  grep -h '^skipped-case ' "${counts[@]}" | sed 's/^skipped-case /  skipped: /' || true
  awk '$1 == "passed" { p += $2 } $1 == "failed" { f += $2 } $1 == "skipped" { s += $2 }
       END { printf "cases: %d passed, %d failed, %d skipped\n", p, f, s }' "${counts[@]}"
fi
exit "$status"
