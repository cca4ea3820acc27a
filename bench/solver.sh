#!/usr/bin/env bash
# Builds and runs the solver benchmark: 10,000 game numbers from a fixed seed.
#   bench/solver.sh [COUNT] [SEED] [--cap MS] [--jobs N] [--threads N] [--times FILE]
#   bench/solver.sh --cross-check [COUNT] [SEED]   fast search against uncut ones
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" --target solver_bench
exec "$here/build/bench/solver_bench" "$@"
