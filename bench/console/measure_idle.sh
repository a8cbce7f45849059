#!/bin/sh
# Idle CPU and peak memory of the whole game under Xvfb: 30 s with the console
# loaded and no music, then 30 s with the stage music of a round playing.
# Usage: measure_idle.sh <build dir> [seconds]
set -eu
build=$(cd "${1:?usage: measure_idle.sh <build dir> [seconds]}" && pwd)
seconds=${2:-30}
display=:${TAVRELON_MEASURE_DISPLAY:-97}
work=$(mktemp -d)
cleanup() {
    [ -n "${game:-}" ] && kill "$game" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cp -r "$build/data/." "$work/"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

cd "$work"
# SDL's disk driver stands in for a sound card, so the music can be checked afterwards.
DISPLAY=$display XDG_RUNTIME_DIR=$work SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$work/out.raw \
    "$build/app/tavrelon" 2>"$work/stderr.txt" &
game=$!
sleep 5  # splash and start-up

ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
hz=$(getconf CLK_TCK)

measure() {
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    echo "$before $after $hz $seconds" | awk '{ printf "%.2f", ($2 - $1) / $3 / $4 * 100 }'
}

idle=$(measure)

# A click on the board starts a round and its stage music.
window=$(DISPLAY=$display xdotool search --sync --onlyvisible --pid "$game" | head -n 1)
DISPLAY=$display xdotool mousemove --window "$window" 320 250 click 1
sleep 1
music=$(measure)

peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game/status")
loudest=$(python3 -c "import array,sys; a=array.array('h'); a.frombytes(open(sys.argv[1],'rb').read()); print(max(map(abs,a)) if a else 0)" "$work/out.raw" 2>/dev/null || echo 0)
echo "idle, console loaded, no music: $idle % of a core over $seconds s"
echo "stage music playing:            $music % of a core over $seconds s"
echo "peak memory (VmHWM):            $peak KB"
echo "loudest sample written:         $loudest of 32767"
if [ -s "$work/stderr.txt" ]; then
    echo "standard error:"
    sed 's/^/  /' "$work/stderr.txt"
fi
