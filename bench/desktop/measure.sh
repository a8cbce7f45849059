#!/usr/bin/env bash
# The game's costs on the desktop, under Xvfb, as the player's machine pays them:
#   idle      CPU between rounds, music off, pointer outside the window, 30 s
#   minimized CPU between rounds with the window minimized (openbox), 30 s
#   round     CPU during a round with the stage music, pointer moving 10 times a second, 30 s
#   event     CPU per pointer move over the board during that round, all threads
#             but the synthesizer's: eight alternations of 1.5 s with the pointer
#             still and a burst of 300 moves; each burst less the mean rate of the
#             still periods around it; the median of the eight, with the lowest and
#             highest beside it
#   round UI  the round's CPU without the synthesizer's audio thread
#   splash    start of the process to its first window mapped: wall ms, and the
#             CPU ms the process had used by then; median of 9 starts
#   peak      peak memory (VmHWM) after the round with music
#   full screen idle between rounds in full screen, the monitor switched to 640×480
#             (Xorg's dummy driver), pointer in a corner, 30 s
#   floor     the least the idle face can cost on this machine, for comparison:
#             bench/desktop/idle_floor waking at the face's frame times and doing
#             nothing, then putting a 60×45 picture on its window each time, 30 s each
# CPU is the whole process's time on a processor from the scheduler's account in
# /proc/<pid>/task/*/schedstat: a busy machine stretches the wall times but does
# not inflate the CPU figures. Given a second build directory, every figure is
# measured for both builds alternately in the same run, with the ratio new / old.
# Usage: measure.sh <build dir> [<previous build dir>]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
new=$(cd "${1:?usage: measure.sh <build dir> [<previous build dir>]}" && pwd)
old=${2:+$(cd "$2" && pwd)}
build=$new
display=:${TAVRELON_MEASURE_DISPLAY:-93}
. "$here/../lib/game-under-xvfb.sh"
start_window_manager
builds=("$new")
[ -n "$old" ] && builds=("$old" "$new")

# CPU nanoseconds of every thread of the game so far.
cpu_ns() { cat /proc/"$game"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
# The same without the audio thread: what the pointer costs does not depend on the
# music's changing number of voices, which would drown it.
ui_cpu_ns() {
    local t s=0
    for t in /proc/"$game"/task/*; do
        case $(cat "$t/comm" 2>/dev/null) in SDLAudio*) continue ;; esac
        s=$((s + $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0)))
    done
    echo "$s"
}
now() { date +%s.%N; }

# Percent of one core the game uses over the given seconds.
cpu_percent_over() {
    local c0 c1
    c0=$(cpu_ns)
    sleep "$1"
    c1=$(cpu_ns)
    awk -v a="$c0" -v b="$c1" -v s="$1" 'BEGIN { printf "%.3f", (b - a) / 1e9 / s * 100 }'
}

# xdotool commands moving the pointer from cell to cell of the board, n moves spaced by the given seconds.
board_moves() {
    local n=$1 pause=$2 i
    for ((i = 0; i < n; i++)); do
        printf 'mousemove --window %s %d %d sleep %s ' "$window" \
            $((160 + (i % 6) * 54 + 25)) $((110 + (i / 6 % 6) * 54 + 25)) "$pause"
    done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Microseconds of CPU per pointer move, as "median lowest highest" of the alternations.
event_cost() {
    local moves=300 still=1.5 i c0 c1 c2 c3 t0 t1 t2 t3
    local -a per=()
    c0=$(ui_cpu_ns) t0=$(now)
    sleep "$still"
    c1=$(ui_cpu_ns) t1=$(now)
    for ((i = 0; i < 8; i++)); do
        # shellcheck disable=SC2046
        DISPLAY=$display xdotool $(board_moves "$moves" 0.005)
        c2=$(ui_cpu_ns) t2=$(now)
        sleep "$still"
        c3=$(ui_cpu_ns) t3=$(now)
        per+=("$(awk -v c0="$c0" -v c1="$c1" -v c2="$c2" -v c3="$c3" \
            -v t0="$t0" -v t1="$t1" -v t2="$t2" -v t3="$t3" -v n="$moves" 'BEGIN {
                still = ((c1 - c0) / (t1 - t0) + (c3 - c2) / (t3 - t2)) / 2
                printf "%.1f", ((c2 - c1) - still * (t2 - t1)) / n / 1000 }')")
        c0=$c2 t0=$t2 c1=$c3 t1=$t3
    done
    printf '%s\n' "${per[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'
}

declare -A idle minimized round round_ui event event_low event_high peak splash_wall splash_cpu splash_over
for b in "${builds[@]}"; do
    build=$b
    start_game SDL_AUDIODRIVER=dummy
    DISPLAY=$display xdotool mousemove 2 2
    sleep 1
    idle[$b]=$(cpu_percent_over 30)
    DISPLAY=$display xdotool windowminimize --sync "$window"
    sleep 1
    minimized[$b]=$(cpu_percent_over 30)
    DISPLAY=$display xdotool windowactivate --sync "$window"
    sleep 1

    # A click on the board starts a round, its stage music and its shuffle.
    DISPLAY=$display xdotool mousemove --window "$window" 320 250 click 1
    sleep 2
    # shellcheck disable=SC2046
    DISPLAY=$display xdotool $(board_moves 300 0.1) &
    movers=$!
    u0=$(ui_cpu_ns)
    round[$b]=$(cpu_percent_over 30)
    round_ui[$b]=$(awk -v a="$u0" -v b="$(ui_cpu_ns)" 'BEGIN { printf "%.3f", (b - a) / 1e9 / 30 * 100 }')
    wait "$movers"

    read -r "event[$b]" "event_low[$b]" "event_high[$b]" < <(event_cost)
    peak[$b]=$(awk '/^VmHWM/ { print $2 }' "/proc/$game/status")
    kill -KILL "$game"
    wait "$game" 2>/dev/null || true
    game=
done

# Idle in full screen: the game starts there when its save file says so.
fullscreen_percent() {
    local dir server screen=:$((${display#:} + 1))
    dir=$(mktemp -d)
    cp -r "$1/data/." "$dir/"
    printf '0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n' >"$dir/SeveData.wqr"
    Xorg "$screen" -config "$here/../../tests/support/xorg-dummy.conf" -logfile "$dir/Xorg.log" \
        -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    for _ in $(seq 50); do
        DISPLAY=$screen xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.2
    done
    (cd "$dir" && exec env DISPLAY="$screen" XDG_RUNTIME_DIR="$dir" SDL_AUDIODRIVER=dummy \
        "$1/app/tavrelon" 2>/dev/null) &
    game=$!
    sleep 6
    DISPLAY=$screen xdotool mousemove 630 470
    sleep 2
    if kill -0 "$game" 2>/dev/null; then cpu_percent_over 30; else echo "failed"; fi
    kill "$game" "$server" 2>/dev/null || true
    wait "$game" "$server" 2>/dev/null || true
    game=
    rm -rf "$dir"
}
declare -A fullscreen
for b in "${builds[@]}"; do
    fullscreen[$b]=$(fullscreen_percent "$b")
done

# The floor, with the new build's program.
floor_percent() {
    env DISPLAY="$display" "$new/bench/desktop/idle_floor" "$1" 2>/dev/null &
    game=$!
    sleep 2
    if kill -0 "$game" 2>/dev/null; then cpu_percent_over 30; else echo "failed"; fi
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=
}
floor_wake=$(floor_percent wake)
floor_put=$(floor_percent put)

# Start-up, the builds taking turns.
declare -A starts
for _ in 1 2 3 4 5 6 7 8 9; do
    for b in "${builds[@]}"; do
        starts[$b]="${starts[$b]:-}$(env DISPLAY="$display" XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
            python3 "$here/splash_time.py" "$b/app/tavrelon")
"
    done
done
for b in "${builds[@]}"; do
    splash_wall[$b]=$(printf '%s' "${starts[$b]}" | awk '{ print $1 }' | median)
    splash_cpu[$b]=$(printf '%s' "${starts[$b]}" | awk '{ print $2 }' | median)
    over=$(printf '%s' "${starts[$b]}" | awk '$1 > 300' | wc -l)
    splash_over[$b]=$over
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
row() {
    local name=$1 unit=$2; shift 2
    local -n values=$1
    if [ -n "$old" ]; then
        awk -v n="$name" -v u="$unit" -v a="${values[$old]}" -v b="${values[$new]}" \
            'BEGIN { printf "%-44s %10s %-6s -> %10s %-6s (x %.2f)\n", n, a, u, b, u, (a > 0 ? b / a : 0) }'
    else
        printf '%-44s %10s %s\n' "$name" "${values[$new]}" "$unit"
    fi
}
row "idle, music off, pointer outside (30 s)" "%" idle
row "idle, window minimized (30 s)" "%" minimized
row "idle, full screen at 640x480 (30 s)" "%" fullscreen
row "round with music, pointer 10/s (30 s)" "%" round
row "  of which all but the audio thread" "%" round_ui
row "CPU per pointer event over the board (median)" "us" event
row "  lowest of the eight alternations" "us" event_low
row "  highest of the eight alternations" "us" event_high
row "start to splash mapped, median of 9 (wall)" "ms" splash_wall
row "CPU used by then, median of 9" "ms" splash_cpu
row "starts over 300 ms (of 9)" "" splash_over
row "peak memory with music (VmHWM)" "KB" peak
printf '%-44s %10s %%\n' "floor: a wake per face frame (30 s)" "$floor_wake"
printf '%-44s %10s %%\n' "floor: a wake and a 60x45 put per frame" "$floor_put"
