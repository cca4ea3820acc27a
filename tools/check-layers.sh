#!/usr/bin/env bash
# Fails on an #include that runs from a lower layer to a higher one:
#   core/     the C++ standard library (and the system's C headers) only: no Qt
#   images/   core/ and QtCore, QtGui; no widgets, no multimedia, nothing of program/
#   program/  everything above
# Quoted includes are named from the top of the source tree ("core/game/cards.h").
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

qt_include="$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' 2>/dev/null | head -n1)"
qt_include="${qt_include%/QtWidgets}"
# Class headers of the Qt modules the images library may not use.
above_gui=""
if [ -n "$qt_include" ]; then
    above_gui="$(for module in QtWidgets QtMultimedia QtTest; do
        [ -d "$qt_include/$module" ] && ls "$qt_include/$module"
    done | grep -v '\.h$' | sort -u)"
fi

faults=0
fault() {
    echo "$1: $2" >&2
    faults=$((faults + 1))
}

while IFS= read -r -d '' file; do
    layer="${file%%/*}"
    while IFS= read -r hit; do
        line="${hit%%:*}"
        text="${hit#*:}"
        if [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
            target="${BASH_REMATCH[1]}"
            case "$layer:$target" in
            core:core/*) ;;
            core:*) fault "$file:$line" "the core includes \"$target\"" ;;
            images:core/* | images:images/*) ;;
            images:*) fault "$file:$line" "the images library includes \"$target\"" ;;
            program:tests/* | program:bench/* | program:fuzz/*)
                fault "$file:$line" "the program includes \"$target\"" ;;
            esac
        elif [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
            target="${BASH_REMATCH[1]}"
            name="${target##*/}"
            case "$layer" in
            core)
                if [[ "$target" =~ ^Q || "$target" =~ ^qt || "$target" =~ ^Qt ]]; then
                    fault "$file:$line" "the core includes Qt's <$target>"
                fi
                ;;
            images)
                if [[ "$target" =~ ^Qt(Widgets|Multimedia|Test)/ ]] ||
                    { [ -n "$above_gui" ] && grep -qx -- "$name" <<<"$above_gui"; }; then
                    fault "$file:$line" "the images library includes <$target>, above QtGui"
                fi
                ;;
            esac
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
done < <(find core images program -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$faults" -gt 0 ]; then
    echo "check-layers: $faults include(s) from a lower layer to a higher one" >&2
    exit 1
fi
echo "check-layers: every include runs down the layers"
