#!/bin/sh
# Idle CPU and peak memory of the whole game under Xvfb: 30 s with the console
# loaded and no music, then 30 s with the stage music of a round playing.
# Usage: measure_idle.sh <build dir> [seconds]
set -eu
build=$(cd "${1:?usage: measure_idle.sh <build dir> [seconds]}" && pwd)
seconds=${2:-30}
display=:${TAVRELON_MEASURE_DISPLAY:-97}
. "$(dirname "$0")/../lib/game-under-xvfb.sh"
# SDL's disk driver stands in for a sound card, so the music can be checked afterwards.
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw"

measure() {
    before=$(ticks)
    sleep "$seconds"
    after=$(ticks)
    echo "$before $after $hz $seconds" | awk '{ printf "%.2f", ($2 - $1) / $3 / $4 * 100 }'
}

idle=$(measure)

# A click on the board starts a round and its stage music.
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
