#!/usr/bin/env bash
# The fuzzers, built with clang and sanitizers in build-fuzz.
#   tools/fuzz.sh corpus              every fuzzer over its corpus, once (CI)
#   tools/fuzz.sh run NAME SECONDS    fuzz one for a while; new inputs are
#                                     added to fuzz/corpus/NAME
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build-fuzz"
fuzzers=(settings_store parse_integer pe saved_game solver)

cmake -S "$here" -B "$build" -G Ninja -DACESUP_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

case "${1:-corpus}" in
corpus)
    for name in "${fuzzers[@]}"; do
        bin="$build/fuzz/${name}_fuzzer"
        [ -x "$bin" ] || continue
        mapfile -t inputs < <(find "$here/fuzz/corpus/$name" -type f | sort)
        echo "fuzz: $name over ${#inputs[@]} inputs"
        "$bin" -runs=0 "${inputs[@]}" >/dev/null 2>"$build/$name.log" || {
            cat "$build/$name.log"
            exit 1
        }
    done
    ;;
run)
    name="$2"
    seconds="${3:-60}"
    mkdir -p "$build/new-$name"
    "$build/fuzz/${name}_fuzzer" -max_total_time="$seconds" -max_len=65536 "$build/new-$name" \
        "$here/fuzz/corpus/$name"
    "$build/fuzz/${name}_fuzzer" -merge=1 "$here/fuzz/corpus/$name" "$build/new-$name"
    ;;
*)
    echo "usage: $0 corpus | run NAME SECONDS" >&2
    exit 2
    ;;
esac
