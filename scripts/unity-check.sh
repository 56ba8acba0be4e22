#!/usr/bin/env bash
# Checks that the sources compile in the unity build (cmake/Orv.cmake: each target's sources in groups, one
# translation unit a group), where names of file scope in one source meet those of the others in its group. Run it
# before landing: it only parses (no code, no linking), so it costs a fraction of a build.
#
#   scripts/unity-check.sh              the targets holding a file changed since main (committed or not)
#   scripts/unity-check.sh PATH...      the targets holding a source below each PATH (a folder or a file); a header
#                                       also selects the tests of its folder
#   scripts/unity-check.sh TARGET...    those targets (orv_structure, test_structure…)
#   scripts/unity-check.sh --all        every target
#
# A whole target is checked, not only the groups of the changed files: a folder growing past a multiple of the batch
# size regroups all its sources. Groups that passed before are compiler cache hits. The build lives in
# build/unity-check (ORV_UNITY_CHECK_BUILD); ORV_JOBS limits the jobs (all cores otherwise). ORV_UNITY_BATCH checks
# another group size than cmake/Orv.cmake's default (larger groups cost a cold build less, and meet more names of file
# scope); without it the check takes the default again, also in a folder that an earlier check or an older default
# configured. Give another size its own ORV_UNITY_CHECK_BUILD, so that checking it regroups no other folder.
set -euo pipefail
# Called as the compiler: the program's own sources (the unity groups) are parsed and checked only, their objects
# and programs placeholders (which the compiler cache keeps, so an unchanged group is not parsed again); the resource
# compiler, which the build runs, and CMake's checks of the compiler are compiled for real.
if [ "${1:-}" = "--compile" ]; then
  shift
  compiler=$1
  shift
  output=""
  compile=false
  previous=""
  for arg in "$@"; do
    [ "$previous" = "-o" ] && output=$arg
    case "$arg" in
      -c) compile=true ;;
      # The compiler cache's own runs (preprocessing, the compiler's version) are the compiler's.
      -E | -M | -MM | --version | -dump*) exec "$compiler" "$@" ;;
    esac
    previous=$arg
  done
  case "$output" in
    "" | *CMakeFiles/orvrc.dir/* | orvrc | *cmTC_*) exec "$compiler" "$@" ;;
  esac
  if $compile; then
    "$compiler" "$@" -fsyntax-only
  fi
  echo "syntax checked" >"$output"
  exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${ORV_UNITY_CHECK_BUILD:-build/unity-check}
jobs=${ORV_JOBS:-$(nproc)}
mkdir -p "$build"
compiler="$root/$build/unity-check-cxx"
# The compiler the build calls: this script in its --compile role, around the usual g++.
real=$(command -v "${CXX:-g++}")
printf '#!/bin/sh\nexec %q --compile %q "$@"\n' "$root/scripts/unity-check.sh" "$real" >"$compiler.new"
chmod +x "$compiler.new"
cmp -s "$compiler.new" "$compiler" 2>/dev/null && rm "$compiler.new" || mv "$compiler.new" "$compiler"
# Whatever the tree's folder, the cache keys the checks by the real compiler's version (not by the wrapper's date).
export CCACHE_COMPILERCHECK="string:unity-check 2 $("$real" -dumpfullversion)"
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
# The group size asked for, or (the cache entry removed) the default.
if [ -n "${ORV_UNITY_BATCH:-}" ]; then batch=-DORV_UNITY_BATCH=$ORV_UNITY_BATCH; else batch=-UORV_UNITY_BATCH; fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$compiler" -DORV_UNITY=ON \
  -DORV_PCH=OFF -DORV_BENCH=OFF -DORV_TESTS=ON "$batch" >/dev/null

# The unity translation units, as "TARGET FILE" lines.
units() {
  find "$build/CMakeFiles" -path '*/Unity/unity_*.cxx' | sed -E 's|^.*/CMakeFiles/([^/]+)\.dir/Unity/.*$|\1 &|' | sort
}

# The targets holding a source below PATH (a folder or file of the tree).
targets_of() {
  local path=${1%/}
  [ "$path" = "." ] && { units | cut -d' ' -f1 | sort -u; return; }
  units | while read -r target unit; do
    if grep -qE "^#include \"$root/$path(/|\")" "$unit"; then echo "$target"; fi
  done | sort -u
}

selected=()
if [ $# -eq 0 ]; then
  base=$(git merge-base HEAD main 2>/dev/null || echo HEAD)
  mapfile -t changed < <({ git diff --name-only "$base"; git ls-files --others --exclude-standard; } | sort -u)
  set -- "${changed[@]}"
  [ $# -gt 0 ] || { echo "No file changed since main; nothing to check (--all checks every target)."; exit 0; }
fi
declare -A seen=()
add() { for t in "$@"; do [ -n "${seen[$t]:-}" ] || { seen[$t]=1; selected+=("$t"); }; done; }
for arg in "$@"; do
  if [ "$arg" = "--all" ]; then
    mapfile -t all < <(units | cut -d' ' -f1 | sort -u)
    add "${all[@]}"
  elif [ -e "$arg" ] || [[ "$arg" == */* ]]; then
    case "$arg" in
      *.cpp | */) mapfile -t t < <(targets_of "$arg") ;;
      *.h)
        # A header's names meet those of its folder's sources and of their tests.
        dir=$(dirname "$arg")
        mapfile -t t < <(targets_of "$dir"; [[ "$dir" == tests/* ]] || targets_of "tests/$dir" 2>/dev/null)
        ;;
      *) if [ -d "$arg" ]; then mapfile -t t < <(targets_of "$arg"); else t=(); fi ;;
    esac
    add "${t[@]}"
  else
    add "$arg"
  fi
done
if [ ${#selected[@]} -eq 0 ]; then
  echo "No unity-built source among the changed files; nothing to check."
  exit 0
fi

objects=()
for target in "${selected[@]}"; do
  mapfile -t found < <(units | awk -v t="$target" '$1 == t { print $2 }')
  if [ ${#found[@]} -eq 0 ]; then
    echo "$target: no such unity-built target" >&2
    exit 2
  fi
  for unit in "${found[@]}"; do objects+=("${unit#"$build/"}.o"); done
done
echo "Checking ${#objects[@]} unity groups of: ${selected[*]}"
if ninja -C "$build" -k 0 -j "$jobs" "${objects[@]}"; then
  echo "The unity groups compile."
else
  echo "Some unity groups do not compile: a name of file scope (anonymous namespace, static) in one source clashes" \
    "with one in another source of its group. Rename it after its file (kFooEps rather than kEps)." >&2
  exit 1
fi
