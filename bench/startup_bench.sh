#!/usr/bin/env bash
# Start-up cost of the game beside a bare Qt window of the same size and title.
# Everything runs on one private X server, one private PulseAudio server and
# one session bus, as on a desktop (the game's sound and Qt's accessibility
# look for them). Three programs are started in turn, RUNS times each after
# one unmeasured warm-up run each:
#   bare   a bare Qt Widgets window (the yardstick)
#   text   the same window with one line of text: the fonts any text needs
#   game   the game, from its program folder
#   other  with OTHER_GAME: another build of the game, from its own folder
#          (for a before-and-after in the same run)
# For each run startup_probe gives the time from exec to the first viewable
# window titled "LEXIDOR 2.5", the CPU time used by then, and the resident
# memory and CPU time 3 s later. Prints every run, the medians and the ratios.
#   bash bench/startup_bench.sh [RUNS [OTHER_GAME]]
#   (after a build into build/; RUNS >= 9, default 11)
set -euo pipefail
# shellcheck source=bench/bench_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_env.sh"
RUNS=${1:-11}
OTHER=${2:+$(realpath "$2")}
PROBE="$BUILD/bench/startup_probe"
need_built "$PROBE" "$BARE" "$GAME"
((RUNS >= 9)) || { echo "at least 9 runs each" >&2; exit 1; }
start_servers

# One measured start from a folder: "ms cpu_ms rss_kb cpu3s_ms".
probe() {
    local dir=$1
    shift
    (cd "$dir" && "$PROBE" "LEXIDOR 2.5" 3000 "$@" 2>>"$RUN_DIR/programs.log")
}
run() {
    case $1 in
    bare) probe "$BUILD/bin" "$BARE" ;;
    text) probe "$BUILD/bin" "$BARE" --text ;;
    game) probe "$BUILD/bin" "$GAME" ;;
    other) probe "$(dirname "$OTHER")" "$OTHER" ;;
    esac
}

PROGS=(bare text game)
[[ -n $OTHER ]] && PROGS+=(other)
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
echo
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
heads=("median of $RUNS runs" "${PROGS[@]}" game/bare game/text)
[[ -n $OTHER ]] && heads+=(other/bare)
printf '%-30s' "${heads[0]}"
printf ' %9s' "${heads[@]:1}"
echo
for col in "1 exec to first window, ms" "2 CPU used by then, ms" "3 resident memory at 3 s, kB" \
    "4 CPU used by 3 s, ms"; do
    c=${col%% *}
    declare -A m=()
    for prog in "${PROGS[@]}"; do m[$prog]=$(median "$RUN_DIR/$prog" "$c"); done
    printf '%-30s' "${col#* }"
    for prog in "${PROGS[@]}"; do printf ' %9s' "${m[$prog]}"; done
    printf ' %9s %9s' "$(ratio "${m[game]}" "${m[bare]}")" "$(ratio "${m[game]}" "${m[text]}")"
    [[ -n $OTHER ]] && printf ' %9s' "$(ratio "${m[other]}" "${m[bare]}")"
    echo
done
printf '%-30s' "shared libraries linked"
for prog in "${PROGS[@]}"; do
    case $prog in
    bare | text) exe=$BARE ;;
    game) exe=$GAME ;;
    other) exe=$OTHER ;;
    esac
    printf ' %9s' "$(ldd "$exe" | wc -l)"
done
echo
