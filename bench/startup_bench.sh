#!/usr/bin/env bash
# Start-up cost of the game beside a bare Qt window of the same size and title.
# Everything runs on one private X server, one private PulseAudio server and
# one session bus, as on a desktop (the game's sound and Qt's accessibility
# look for them). Three programs are started in turn, RUNS times each after
# one unmeasured warm-up run each:
#   bare   a bare Qt Widgets window (the yardstick)
#   text   the same window with one line of text: the fonts any text needs
#   game   the game, from its program folder
# For each run startup_probe gives the time from exec to the first viewable
# window titled "LEXIDOR 2.5", the CPU time used by then, and the resident
# memory and CPU time 3 s later. Prints every run, the medians and the ratios.
#   bash bench/startup_bench.sh [RUNS]   (after a build into build/; RUNS >= 9, default 11)
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LEXIDOR_BUILD_DIR:-$REPO/build}"
RUNS=${1:-11}
PROBE="$BUILD/bench/startup_probe"
BARE="$BUILD/bench/bare_window"
GAME="$BUILD/bin/lexidor"
for f in "$PROBE" "$BARE" "$GAME"; do
    [[ -x $f ]] || { echo "build first: $f is missing" >&2; exit 1; }
done
((RUNS >= 9)) || { echo "at least 9 runs each" >&2; exit 1; }

if [[ -z ${LEXIDOR_BENCH_BUS:-} ]]; then
    LEXIDOR_BENCH_BUS=1 exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$@"
fi

RUN_DIR="$(mktemp -d)"
# shellcheck source=scripts/servers.sh
source "$REPO/scripts/servers.sh"
trap 'stop_servers; rm -rf "$RUN_DIR"' EXIT
start_xvfb "$RUN_DIR" 150
start_pulse "$RUN_DIR"

# One measured start: "ms cpu_ms rss_kb cpu3s_ms".
probe() {
    (cd "$BUILD/bin" && "$PROBE" "LEXIDOR 2.5" 3000 "$@" 2>>"$RUN_DIR/programs.log")
}
run() {
    case $1 in
    bare) probe "$BARE" ;;
    text) probe "$BARE" --text ;;
    game) probe "$GAME" ;;
    esac
}

PROGS=(bare text game)
for prog in "${PROGS[@]}"; do
    run "$prog" >/dev/null
    : >"$RUN_DIR/$prog"
done
printf '%-5s %-6s %10s %10s %10s %12s\n' run prog "shown ms" "CPU ms" "RSS kB" "CPU at 3 s"
for i in $(seq "$RUNS"); do
    for prog in "${PROGS[@]}"; do
        line=$(run "$prog")
        echo "$line" >>"$RUN_DIR/$prog"
        # shellcheck disable=SC2086 # the four figures
        printf '%-5s %-6s %10s %10s %10s %12s\n' "$i" "$prog" $line
    done
done

median() { # FILE COLUMN
    sort -n -k"$2" "$1" | awk -v c="$2" '{v[NR] = $c}
        END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
echo
printf '%-30s %9s %9s %9s %10s %10s\n' "median of $RUNS runs" bare text game game/bare game/text
for col in "1 exec to first window, ms" "2 CPU used by then, ms" "3 resident memory at 3 s, kB" \
    "4 CPU used by 3 s, ms"; do
    c=${col%% *}
    b=$(median "$RUN_DIR/bare" "$c")
    t=$(median "$RUN_DIR/text" "$c")
    g=$(median "$RUN_DIR/game" "$c")
    printf '%-30s %9s %9s %9s %10s %10s\n' "${col#* }" "$b" "$t" "$g" "$(ratio "$g" "$b")" \
        "$(ratio "$g" "$t")"
done
printf '%-30s %9s %9s %9s\n' "shared libraries linked" "$(ldd "$BARE" | wc -l)" \
    "$(ldd "$BARE" | wc -l)" "$(ldd "$GAME" | wc -l)"
