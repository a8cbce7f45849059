#!/bin/sh
# CPU of the game during a round with the stage music playing and the pointer
# moving over the board (spotlight redrawing), under Xvfb.
# Usage: measure_round.sh <build dir> [seconds]
set -eu
build=$(cd "${1:?usage: measure_round.sh <build dir> [seconds]}" && pwd)
seconds=${2:-30}
display=:${TAVRELON_MEASURE_DISPLAY:-95}
. "$(dirname "$0")/../lib/game-under-xvfb.sh"
start_game SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

# The first click on the board starts the round, its music and its shuffle.
DISPLAY=$display xdotool mousemove --window "$window" 320 250 click 1
sleep 2

before=$(ticks)
start=$(date +%s.%N)
# Sweep the pointer over the board, one cell every 200 ms, without clicking.
end=$(echo "$start $seconds" | awk '{ printf "%.3f", $1 + $2 }')
i=0
while [ "$(date +%s.%N | awk -v e="$end" '{ print ($1 < e) }')" = 1 ]; do
    x=$((160 + (i % 6) * 54 + 25))
    y=$((110 + (i / 6 % 6) * 54 + 25))
    DISPLAY=$display xdotool mousemove --window "$window" "$x" "$y"
    i=$((i + 1))
    sleep 0.2
done
after=$(ticks)
stop=$(date +%s.%N)

echo "$before $after $hz $start $stop" |
    awk '{ printf "game CPU during a round with music and spotlight: %.2f %% of a core over %.1f s\n", ($2 - $1) / $3 / ($5 - $4) * 100, $5 - $4 }'
peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game/status")
echo "peak memory (VmHWM): $peak KB"
if [ -s "$work/stderr.txt" ]; then
    echo "standard error:"
    sed 's/^/  /' "$work/stderr.txt"
fi
