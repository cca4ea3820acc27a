#!/usr/bin/env bash
# Rebuilds the card picture generator and regenerates the program's own card
# bitmaps (resources/cards/*.bmp) and the review sheet (resources/contact-sheet.png).
# The build directory defaults to build/cardgen-tool; CARDGEN_BUILD_DIR overrides it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CARDGEN_BUILD_DIR:-$root/build/cardgen-tool}"

cmake -S "$root/tools/cardgen" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 2
"$build/cardgen" "$root/resources/cards" "$root/resources/contact-sheet.png"
echo "Wrote $(ls "$root/resources/cards" | wc -l) bitmaps to resources/cards and resources/contact-sheet.png"
