#!/usr/bin/env bash
# What CI costs on the smallest machine it may run on: two cores and an empty compiler cache, within 90 minutes (we
# keep to 45, the rest is room to grow). A shared or larger machine cannot show that wall time, but the CPU seconds
# of a cold build and test run divided by the two cores are a floor for it that the other builds on the machine do
# not move.
#
#   scripts/ci-budget.sh             builds and tests from clean in build/ci-budget, compiler cache off, and prints
#                                    the figure (ORV_JOBS jobs; all cores otherwise)
#   scripts/ci-budget.sh RECORD...   prints it from records of such a run: the output of scripts/test.sh (its line
#                                    "CPU: …") or of `/usr/bin/time -v`
#   scripts/ci-budget.sh BUILD [TESTS]  prints it from CPU seconds measured otherwise (a build's alone, or a build's
#                                    and its tests')
set -euo pipefail
cd "$(dirname "$0")/.."
cores=2
budget=45
limit=90

# Prints "BUILD TESTS" CPU seconds from a record (TESTS is empty where the record does not tell them apart).
cpu_of() {
  if grep -q '^CPU: ' "$1"; then
    sed -nE 's/^CPU: build ([0-9.]+) s, tests ([0-9.]+) s.*/\1 \2/p' "$1" | tail -1
  elif grep -q 'User time (seconds)' "$1"; then
    awk -F': ' '/User time \(seconds\)/ { u = $2 } /System time \(seconds\)/ { s = $2 } END { print u + s }' "$1"
  else
    echo "$1: neither scripts/test.sh's output nor a /usr/bin/time -v record" >&2
    return 1
  fi
}

# report BUILD [TESTS [WHAT]]: WHAT names what BUILD counted where TESTS is empty.
report() {
  local build=$1 tests=${2:-} what=${3:-build and tests}
  local total
  total=$(awk -v b="$build" -v t="${tests:-0}" 'BEGIN { print b + t }')
  if [ -n "$tests" ]; then
    printf 'CPU seconds: build %.0f, tests %.0f, together %.0f\n' "$build" "$tests" "$total"
    awk -v b="$build" -v t="$tests" -v c=$cores 'BEGIN {
      printf "On %d cores, cold: build %.1f min, tests %.1f min\n", c, b / c / 60, t / c / 60 }'
  else
    printf 'CPU seconds: %.0f (%s)\n' "$total" "$what"
  fi
  local heading="Cold build and every test"
  [ -z "$tests" ] && [ "$what" = "the build alone" ] && heading="Cold build alone"
  awk -v s="$total" -v c=$cores -v budget=$budget -v limit=$limit -v heading="$heading" 'BEGIN {
    m = s / c / 60
    printf "%s on %d cores: %.1f minutes (budget %d, CI limit %d)\n", heading, c, m, budget, limit
    if (m > budget) { print "Over the budget."; exit 1 } }'
}

number='^[0-9]+([.][0-9]+)?$'
if [ $# -gt 0 ] && [[ $1 =~ $number ]]; then
  if [ $# -gt 2 ] || { [ $# -eq 2 ] && ! [[ $2 =~ $number ]]; }; then
    echo "usage: scripts/ci-budget.sh BUILD_CPU_SECONDS [TEST_CPU_SECONDS]" >&2
    exit 2
  fi
  report "$1" "${2:-}" "the build alone"
  exit $?
fi

if [ $# -gt 0 ]; then
  status=0
  for record in "$@"; do
    [ $# -gt 1 ] && echo "$record:"
    figures=$(cpu_of "$record") || { status=1; continue; }
    # shellcheck disable=SC2086
    report $figures || status=1
  done
  exit "$status"
fi

build=build/ci-budget
rm -rf "$build"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The status is the test run's own, not the copy's (pipefail would give tee's where it failed).
set +e
CCACHE_DISABLE=1 ORV_TEST_BUILD=$build bash scripts/test.sh | tee "$log"
statuses=("${PIPESTATUS[@]}")
set -e
status=${statuses[0]}
echo
# shellcheck disable=SC2046
report $(cpu_of "$log") || status=1
exit "$status"
