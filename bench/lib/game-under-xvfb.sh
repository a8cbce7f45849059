# Sourced by the measurement scripts: a private Xvfb display and a copy of the
# default data directory; start_game runs the real program there.
# The caller sets $build (the build directory) and $display.
work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/data/." "$work/"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
cd "$work"

# start_window_manager: openbox on the display, which minimizing a window needs.
start_window_manager() {
    DISPLAY="$display" openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
}

# start_game [NAME=value ...]: the game with these settings added to its environment;
# returns once the splash is over, with $game its process and $window its window.
start_game() {
    env DISPLAY="$display" XDG_RUNTIME_DIR="$work" "$@" "$build/app/tavrelon" 2>"$work/stderr.txt" &
    game=$!
    sleep 5
    window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
}

# CPU ticks (user + system) the game has used so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)
