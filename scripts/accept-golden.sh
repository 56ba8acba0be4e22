#!/usr/bin/env bash
# Accepts new golden images after a person has looked at them: tests/golden/<name>.actual.png becomes <name>.png.
# With names, accepts those only (e.g. scripts/accept-golden.sh mixed-primitives); without, every pending one.
set -euo pipefail
cd "$(dirname "$0")/../tests/golden"
if [ $# -gt 0 ]; then names=("$@"); else names=(); for f in *.actual.png; do [ -e "$f" ] && names+=("${f%.actual.png}"); done; fi
if [ ${#names[@]} -eq 0 ]; then echo "No pending golden images."; exit 0; fi
for n in "${names[@]}"; do
  n=${n%.png}; n=${n%.actual}
  if [ ! -e "$n.actual.png" ]; then echo "No $n.actual.png" >&2; exit 1; fi
  mv "$n.actual.png" "$n.png"
  rm -f "$n.diff.png"
  echo "Accepted $n.png"
done
