#!/usr/bin/env bash
# Redraws the program's icon (resources/icon/) and the About banner
# (resources/about/banner.bmp) with tools/aboutart.
# The tool is built in build/aboutart-tool unless ABOUTART_BUILD_DIR names another place.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ABOUTART_BUILD_DIR:-$root/build/aboutart-tool}"

cmake -S "$root/tools/aboutart" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2
"$build/aboutart" "$root/resources"
echo "aboutart: wrote $root/resources/icon and $root/resources/about/banner.bmp"
