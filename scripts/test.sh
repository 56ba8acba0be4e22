#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; at the end it shows
# the budget: the wall time and CPU seconds of the build and of the tests, the ten slowest test programs and the count
# of cases (scripts/ci-budget.sh turns the CPU seconds into the time CI takes on two cores).
# ORV_JOBS limits the build and the tests to that many jobs (all cores otherwise); ORV_CCACHE_DIR names the
# compiler cache's folder (ccache's own setting otherwise, ~/.cache/ccache by default: outside the work tree, so
# it outlives the clone). Arguments go to ctest. With --all-builds first, the optimised builds (RelWithDebInfo, which
# scripts/run.sh builds, and Release) are then built with the tests, and the tests run on each: they must build
# without a warning as the sanitizer build does.
set -euo pipefail
cd "$(dirname "$0")/.."
all_builds=false
if [ "${1:-}" = "--all-builds" ]; then
  all_builds=true
  shift
fi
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

# The CPU seconds (user and system) the finished commands of this script have spent, into $cpu; `times` runs in this
# shell (its output into a file), since a subshell would count only its own children.
measure_cpu() {
  times >"$build/times.txt"
  cpu=$(awk 'NR == 2 { s = 0; for (i = 1; i <= NF; i++) { split($i, p, /[ms]/); s += p[1] * 60 + p[2] }
    printf "%.1f", s }' "$build/times.txt")
}

start=$(date +%s)
mkdir -p "$build"
# A cold build, which CI's is, costs far less in unity groups (cmake/Orv.cmake); ORV_UNITY=OFF builds file by file.
# ORV_UNITY_BATCH sets the group size; without it the cache entry goes, so that a folder configured under an older
# default groups as CI does.
if [ -n "${ORV_UNITY_BATCH:-}" ]; then batch=-DORV_UNITY_BATCH=$ORV_UNITY_BATCH; else batch=-UORV_UNITY_BATCH; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON -DORV_BENCH=OFF \
  -DORV_UNITY="${ORV_UNITY:-ON}" "$batch" >/dev/null
cmake --build "$build" -j "$jobs"
built=$(date +%s)
measure_cpu
built_cpu=$cpu

# Each test program leaves its case counts in test-results/ (platform/testing/TestMain.cpp).
rm -rf "$build/test-results"
# The script's status is ctest's own, not the copy's: under pipefail a failed tee would stand in for it.
set +e
ctest --test-dir "$build" -j "$jobs" --output-on-failure "$@" | tee "$build/ctest-output.txt"
statuses=("${PIPESTATUS[@]}")
set -e
status=${statuses[0]}
tested=$(date +%s)
measure_cpu
tested_cpu=$cpu

minutes() { printf '%d:%02d' $(($1 / 60)) $(($1 % 60)); }
echo
echo "Build: $(minutes $((built - start))) wall; tests: $(minutes $((tested - built))) wall ($jobs jobs)"
echo "CPU: build $built_cpu s, tests $(awk -v a="$tested_cpu" -v b="$built_cpu" 'BEGIN { printf "%.1f", a - b }') s" \
  "(scripts/ci-budget.sh on this output gives the two-core figure; cold only with the compiler cache off)"
echo "The ten slowest test programs (seconds):"
# Every reader of a pipeline here reads to the end (awk counts the lines rather than head stopping early): under
# pipefail a writer killed by SIGPIPE after an early reader quit would end the script, whatever the tests did.
sed -nE 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$build/ctest-output.txt" | sort -rn |
  awk 'NR <= 10 { printf "  %8.2f  %s\n", $1, $2 }'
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
if $all_builds; then
  for type in RelWithDebInfo Release; do
    dir=$build-$(echo "$type" | tr '[:upper:]' '[:lower:]')
    echo
    echo "The $type build with the tests ($dir):"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DORV_BENCH=ON -DORV_UNITY="${ORV_UNITY:-ON}" \
      "$batch" >/dev/null
    if cmake --build "$dir" -j "$jobs"; then
      ctest --test-dir "$dir" -j "$jobs" --output-on-failure "$@" || status=1
    else
      status=1
    fi
  done
fi
exit "$status"
