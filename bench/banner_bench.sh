#!/usr/bin/env bash
# The idle game's CPU share, on a private X server, PulseAudio server and
# session bus (stopped when done), in two parts:
#  1. banner_bench, in process: the game's windows created as the program
#     creates them, idle for SECONDS per phase (both banners scrolling, the
#     main one paused, both paused), and the area each tick repaints.
#  2. from outside, under a real window manager (openbox): the real program
#     with its player's name given and its banner scrolling, then minimised,
#     then fully covered by another window, then with the About dialog open;
#     the bare Qt window of the start-up bench idle, and the same window
#     scrolling a line of text at the banner's rate (the floor under the
#     scrolling banner), SECONDS each. The CPU time is the scheduler's count
#     for all the program's threads (/proc/PID/task/*/schedstat). ROUNDS
#     rounds, interleaved; the medians.
#   bash bench/banner_bench.sh [SECONDS [ROUNDS [OTHER_GAME]]]
#   (after a build into build/; default 20 s and 3 rounds; OTHER_GAME: another
#   build of the game measured in the same rounds, for a before and after)
set -euo pipefail
# shellcheck source=bench/bench_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_env.sh"
need_built "$BARE" "$GAME"
prog_pid=""
wm_pid=""
cover_pid=""
# shellcheck disable=SC2317 # the EXIT trap
end() {
    stop_process "$prog_pid"
    stop_process "$cover_pid"
    stop_process "$wm_pid"
    bench_cleanup
}
trap end EXIT
DEBIAN_PYTHON=/usr/bin/python3
[[ -x $DEBIAN_PYTHON ]] || DEBIAN_PYTHON=python3
SECONDS_EACH=${1:-20}
ROUNDS=${2:-3}
OTHER=${3:+$(realpath "$3")}
run_bench banner_bench "$SECONDS_EACH"

# Every wait is on a state and bounded: a window that never comes (a program
# that failed to start, a window manager that took no notice) ends the bench
# with a message rather than hanging it.
fail() {
    echo "banner_bench.sh: $*" >&2
    [[ -s $RUN_DIR/programs.log ]] && tail -5 "$RUN_DIR/programs.log" >&2
    if [[ -n $wm_pid ]] && ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "openbox has ended:" >&2
        tail -5 "$RUN_DIR/openbox.log" >&2
    fi
    exit 1
}
# Waits at most SECONDS for CMD to succeed while process PID runs.
wait_state() {
    local seconds=$1 pid=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# Runs an xdotool command that waits (--sync) for at most 30 s.
xdo() { timeout 30 xdotool "$@" || fail "xdotool $* did not complete"; }
# The viewable main window of process $prog_pid (its _NET_WM_PID), if any.
own_window() {
    xdotool search --all --pid "$prog_pid" --onlyvisible --name '^LEXIDOR 2\.5$' 2>/dev/null |
        head -1 | grep .
}

openbox --sm-disable >"$RUN_DIR/openbox.log" 2>&1 &
wm_pid=$!
# Openbox names its check window before it is ready: on a loaded machine it
# takes seconds more to list what it supports and to manage windows, and
# until then a window asked for stays unmapped and activating it fails.
wait_state 60 "$wm_pid" sh -c 'xprop -root _NET_SUPPORTED | grep -q _NET_ACTIVE_WINDOW' ||
    fail "openbox did not start within 60 s"

# CPU nanoseconds used so far by all the threads of a process.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'
}
now_ns() { date +%s%N; }

# The % of a core that process $prog_pid uses over the next SECONDS_EACH.
idle_share() {
    local c0 t0 c1 t1
    c0=$(cpu_ns "$prog_pid")
    t0=$(now_ns)
    sleep "$SECONDS_EACH"
    c1=$(cpu_ns "$prog_pid")
    t1=$(now_ns)
    awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" 'BEGIN {printf "%.3f\n", 100 * c / t}'
}

# Starts a program from the program folder and waits for its main window; sets prog_pid, wid.
start() {
    (cd "$BUILD/bin" && exec "$@" 2>>"$RUN_DIR/programs.log") &
    prog_pid=$!
    wait_state 60 "$prog_pid" own_window || fail "no window from $* within 60 s"
    wid=$(own_window)
    sleep 2 # the first paints and exposures are not idle time
}
stop() {
    local pid=$prog_pid
    stop_process "$prog_pid"
    prog_pid=""
    # Its window gone from the screen, so that the next start finds its own.
    for _ in $(seq 50); do
        xdotool search --all --pid "$pid" --onlyvisible --name '^LEXIDOR 2\.5$' \
            >/dev/null 2>&1 || break
        sleep 0.1
    done
}

# One round for a game: "scrolling minimised covered about" shares.
measure_game() {
    local scrolling minimised covered about
    start "$1"
    # The name typed and given: the draw's buttons open, the banner scrolls on.
    xdo windowactivate --sync "$wid" type --delay 50 "Paul"
    xdo key --window "$wid" Return
    sleep 1
    scrolling=$(idle_share)
    xdo windowminimize --sync "$wid"
    sleep 1
    minimised=$(idle_share)
    xdo windowactivate --sync "$wid"
    sleep 1
    # A plain X window as large as the screen, above the game.
    # Debian's own Python, which python3-xlib is for (another may come first on the path).
    "$DEBIAN_PYTHON" -c '
import sys, time
from Xlib import X, display
d = display.Display()
s = d.screen()
w = s.root.create_window(0, 0, s.width_in_pixels, s.height_in_pixels, 0, s.root_depth,
                         X.InputOutput, X.CopyFromParent, background_pixel=s.white_pixel,
                         override_redirect=True)
w.map()
d.sync()
print("covering", flush=True)
time.sleep(3600)
' >"$RUN_DIR/cover.log" 2>&1 &
    cover_pid=$!
    wait_state 30 "$cover_pid" grep -q covering "$RUN_DIR/cover.log" ||
        fail "the cover did not show: $(tail -2 "$RUN_DIR/cover.log")"
    sleep 1
    covered=$(idle_share)
    stop_process "$cover_pid"
    cover_pid=""
    xdo windowactivate --sync "$wid"
    sleep 1
    # The About button on the bottom bar; the pointer then leaves, so that no hint shows.
    xdo mousemove --window "$wid" 537 356 click 1 mousemove 0 0
    wait_state 30 "$prog_pid" xdotool search --all --pid "$prog_pid" --onlyvisible --name '^A propos$' ||
        fail "the About dialog did not show"
    sleep 1
    about=$(idle_share)
    stop
    echo "$scrolling $minimised $covered $about"
}

GAMES=("$GAME")
[[ -n $OTHER ]] && GAMES+=("$OTHER")
echo
echo "idle from outside under openbox, $SECONDS_EACH s each, % of a core"
printf '%-6s %-7s %10s %10s %10s %10s\n' round program "scrolling" "minimised" "covered" "About"
: >"$RUN_DIR/bare"
: >"$RUN_DIR/scroller"
for g in "${!GAMES[@]}"; do : >"$RUN_DIR/game$g"; done
for r in $(seq "$ROUNDS"); do
    start "$BARE"
    idle_share >>"$RUN_DIR/bare"
    stop
    printf '%-6s %-7s %10s\n' "$r" bare "$(tail -1 "$RUN_DIR/bare")"
    # The floor under the scrolling banner: a bare window moving a line of
    # text at the banner's rate, talking to the X server as the game does.
    start env QT_XCB_NO_MITSHM=1 "$BARE" --text --scroll
    idle_share >>"$RUN_DIR/scroller"
    stop
    printf '%-6s %-7s %10s\n' "$r" scroller "$(tail -1 "$RUN_DIR/scroller")"
    for g in "${!GAMES[@]}"; do
        measure_game "${GAMES[$g]}" >>"$RUN_DIR/game$g"
        # shellcheck disable=SC2046 # the four figures
        printf '%-6s %-7s %10s %10s %10s %10s\n' "$r" "game$g" $(tail -1 "$RUN_DIR/game$g")
    done
done

median() { # FILE COLUMN
    sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c}
        END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
echo "medians of $ROUNDS rounds (game0: $GAME${OTHER:+, game1: $OTHER})"
printf '%-14s %10s\n' bare "$(median "$RUN_DIR/bare" 1)"
printf '%-14s %10s\n' scroller "$(median "$RUN_DIR/scroller" 1)"
for g in "${!GAMES[@]}"; do
    printf '%-14s %10s %10s %10s %10s\n' "game$g" "$(median "$RUN_DIR/game$g" 1)" \
        "$(median "$RUN_DIR/game$g" 2)" "$(median "$RUN_DIR/game$g" 3)" "$(median "$RUN_DIR/game$g" 4)"
done
