#!/usr/bin/env bash
# Installs the Debian packages the build, the tests (python3 runs the layer check) and the program need, when any is
# missing.
set -euo pipefail
packages=(
  g++ clang lld cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev fonts-liberation fonts-dejavu-core
  libpng-dev libcairo2-dev libx11-dev libosmesa6-dev libglu1-mesa-dev liblapack-dev libopenblas-dev
  xvfb x11-apps x11-utils xdotool xclip libxtst-dev openbox
  poppler-utils cups-client cups-daemon locales
  python3
)
missing=()
for p in "${packages[@]}"; do
  # grep reads to the end (no -q): an early reader could leave the writer to SIGPIPE, which pipefail counts.
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep "install ok installed" >/dev/null || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A locale with a decimal comma, under which the tests check that numbers in files keep their point.
if ! locale -a 2>/dev/null | grep -ix 'de_DE.utf8' >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  $sudo_cmd locale-gen
fi
