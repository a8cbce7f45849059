#!/usr/bin/env bash
# Times a switch to 640×480 and back on Xorg's dummy video driver.
# Usage: measure_switch.sh <build dir>   (as root, like the end-to-end test)
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
cleanup() {
    [ -n "${xorg:-}" ] && kill "$xorg" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xorg -displayfd 3 -config "$(cd "$(dirname "$0")/../.." && pwd)/tests/support/xorg-dummy.conf" -noreset -nolisten tcp -logfile "$work/Xorg.log" \
    3>"$work/display" 2>/dev/null &
xorg=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    "$build/bench/display/bench_display" --benchmark_counters_tabular=true
