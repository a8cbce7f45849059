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

cat >"$work/dummy.conf" <<'CONF'
Section "Device"
    Identifier "dummy"
    Driver "dummy"
    VideoRam 65536
EndSection
Section "Monitor"
    Identifier "monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1280x1024" "1024x768" "800x600" "640x480"
    EndSubSection
EndSection
CONF
Xorg -displayfd 3 -config "$work/dummy.conf" -noreset -nolisten tcp -logfile "$work/Xorg.log" \
    3>"$work/display" 2>/dev/null &
xorg=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work" \
    "$build/bench/display/bench_display" --benchmark_counters_tabular=true
