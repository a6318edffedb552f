#!/usr/bin/env bash
# The idle game's CPU share, on a private X server, PulseAudio server and
# session bus (stopped when done), in two parts:
#  1. banner_bench, in process: the game's windows created as the program
#     creates them, idle for SECONDS per phase (both banners scrolling, the
#     main one paused, both paused), and the area each tick repaints.
#  2. from outside: the real program idle for 10 s with its banner scrolling,
#     then 10 s with the About dialog open (a click on its button), beside the
#     bare Qt window of the start-up bench idle for 10 s. The CPU time is the
#     scheduler's count for all the program's threads.
#   bash bench/banner_bench.sh [SECONDS]   (after a build into build/; default 20)
set -euo pipefail
# shellcheck source=bench/bench_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_env.sh"
need_built "$BARE" "$GAME"
prog_pid=""
# shellcheck disable=SC2317 # the EXIT trap
end() {
    stop_process "$prog_pid"
    bench_cleanup
}
trap end EXIT
run_bench banner_bench "$@"

# CPU nanoseconds used so far by all the threads of a process.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'
}
now_ns() { date +%s%N; }

# Prints "CPU ms, % of a core" for the next 10 s of process $prog_pid.
idle_10s() {
    local c0 t0 c1 t1
    c0=$(cpu_ns "$prog_pid")
    t0=$(now_ns)
    sleep 10
    c1=$(cpu_ns "$prog_pid")
    t1=$(now_ns)
    awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" 'BEGIN {printf "%10.1f %12.2f\n", c / 1e6, 100 * c / t}'
}

# Starts a program from the program folder and waits for its main window; sets prog_pid, wid.
start() {
    (cd "$BUILD/bin" && exec "$@" 2>>"$RUN_DIR/programs.log") &
    prog_pid=$!
    wid=$(xdotool search --sync --onlyvisible --name '^LEXIDOR 2\.5$' | head -1)
    sleep 2 # the first paints and exposures are not idle time
}
stop() {
    kill "$prog_pid"
    wait "$prog_pid" 2>/dev/null || true
    prog_pid=""
}

echo
echo "idle from outside, 10 s each     CPU ms  % of a core"
start "$BARE"
printf '%-30s %s\n' "bare window" "$(idle_10s)"
stop

start "$GAME"
printf '%-30s %s\n' "game, banner scrolling" "$(idle_10s)"
# The About button on the bottom bar; the pointer then leaves, so that no hint shows.
xdotool mousemove --window "$wid" 537 356 click 1 mousemove 0 0
xdotool search --sync --onlyvisible --name '^A propos$' >/dev/null
sleep 1
printf '%-30s %s\n' "game, About dialog open" "$(idle_10s)"
stop
