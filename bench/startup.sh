#!/usr/bin/env bash
# Builds and runs the start-up benchmark on a private X server, with a
# session bus of its own as on a desktop when dbus-run-session is installed.
#   bench/startup.sh [RUNS]     (at least 15 for figures worth reporting)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$here/build" -G Ninja >/dev/null
cmake --build "$here/build" --target acesup minimal_window startup_bench
bus=()
if command -v dbus-run-session >/dev/null; then
    bus=(dbus-run-session --)
fi
# The bus daemon's note that it may not raise its file limit is no news.
exec 2> >(grep -v 'Failed to set fd limit' >&2)
exec "${bus[@]}" xvfb-run -a -s "-noreset -screen 0 1024x768x24 -nolisten tcp" \
    "$here/build/bench/startup_bench" "$here/build/acesup" "$here/build/bench/minimal_window" "${1:-15}"
