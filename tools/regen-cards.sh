#!/usr/bin/env bash
# Rebuilds the card picture generator and regenerates the program's own card
# pictures (resources/cards/*.bmp at 1x, resources/cards-2x/*.png and
# resources/cards-3x/*.png for screens of pixel ratio 2 and 3) and the review
# sheet (resources/contact-sheet.png).
# The build directory defaults to build/cardgen-tool; CARDGEN_BUILD_DIR overrides it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${CARDGEN_BUILD_DIR:-$root/build/cardgen-tool}"

cmake -S "$root/tools/cardgen" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j 2
"$build/cardgen" "$root/resources" "$root/resources/contact-sheet.png"
for folder in cards cards-2x cards-3x; do
    echo "Wrote $(ls "$root/resources/$folder" | wc -l) pictures to resources/$folder"
done
echo "Wrote resources/contact-sheet.png"
