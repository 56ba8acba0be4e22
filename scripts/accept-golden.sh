#!/usr/bin/env bash
# Accepts new golden images after a person has looked at them: tests/golden/<folder>/<name>.actual.png becomes
# <name>.png, the folder being the owning test's folder below tests/. With names, accepts those only (e.g.
# scripts/accept-golden.sh platform/graphics/mixed-primitives); without, every pending one.
set -euo pipefail
cd "$(dirname "$0")/../tests/golden"
if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  while IFS= read -r f; do names+=("${f%.actual.png}"); done < <(find . -name '*.actual.png' | sed 's|^\./||' | sort)
fi
if [ ${#names[@]} -eq 0 ]; then echo "No pending golden images."; exit 0; fi
for n in "${names[@]}"; do
  n=${n#tests/golden/}; n=${n%.png}; n=${n%.actual}
  if [ ! -e "$n.actual.png" ]; then echo "No $n.actual.png" >&2; exit 1; fi
  mv "$n.actual.png" "$n.png"
  rm -f "$n.diff.png"
  echo "Accepted $n.png"
done
