#!/usr/bin/env bash
# Builds and runs the start-up benchmark on a private X server.
#   bench/startup.sh [RUNS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" --target acesup minimal_window startup_bench
exec xvfb-run -a -s "-noreset -screen 0 1024x768x24 -nolisten tcp" \
    "$here/build/bench/startup_bench" "$here/build/acesup" "$here/build/bench/minimal_window" "${1:-15}"
