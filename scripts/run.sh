#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${ORV_RUN_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TESTS=OFF -DORV_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
case $build in
  /*) program="$build/orvstatik" ;;
  *) program="$(pwd)/$build/orvstatik" ;;
esac
# The program works in its program folder, the one holding its data folders "RUD" and "STAIR": it keeps its settings
# file "stwpx.set" there and autosaves below it. The build folder holds one, out of the source tree.
folder=${ORV_PROGRAM_FOLDER:-$build/program}
mkdir -p "$folder/RUD" "$folder/STAIR"
cd "$folder"
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # No display: a virtual one, so that the program runs as it would on a desktop (screenshots with xwd -root).
  for n in $(seq 90 120); do
    [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  for _ in $(seq 50); do
    xdpyinfo -display "$display" >/dev/null 2>&1 && break
    sleep 0.1
  done
  echo "No display was set: running on the virtual display $display."
  DISPLAY="$display" "$program" "$@"
  exit $?
fi
exec "$program" "$@"
