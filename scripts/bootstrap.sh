#!/usr/bin/env bash
# Installs the Debian packages the project needs, then configures and builds it in ./build.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=$(grep -v -e '^#' -e '^$' deps/debian-packages.txt)
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
if [ -n "$missing" ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq $missing
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${WINLITE_JOBS:-$(nproc)}"
