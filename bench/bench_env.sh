# Common ground of the benchmark scripts: the build they measure and, for the
# whole run, a private session (home, locale, session bus), X server and
# PulseAudio server, as on a desktop (the game's sound and Qt's accessibility
# look for them), all from scripts/servers.sh. A script sources it, then calls
# need_built and start_servers, or run_bench for one of the build's benchmark
# programs:
#   source "$(dirname "${BASH_SOURCE[0]}")/bench_env.sh"
# The servers and RUN_DIR, a private folder, go at its end (bench_cleanup,
# the EXIT trap).

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${LEXIDOR_BUILD_DIR:-$REPO/build}"
BARE="$BUILD/bench/bare_window"
GAME="$BUILD/bin/lexidor"

need_built() {
    local f
    for f; do
        [[ -x $f ]] || { echo "build first: $f is missing" >&2; exit 1; }
    done
}

RUN_DIR="$(mktemp -d)"
# shellcheck source=scripts/servers.sh
source "$REPO/scripts/servers.sh"
# shellcheck disable=SC2317 # the EXIT trap
bench_cleanup() {
    stop_servers
    rm -rf "$RUN_DIR"
}
trap bench_cleanup EXIT

start_servers() {
    private_session "$RUN_DIR"
    start_xvfb "$RUN_DIR" 150
    start_pulse "$RUN_DIR"
}

# Runs build/bench/NAME with the given arguments on the X server.
run_bench() {
    local bench="$BUILD/bench/$1"
    shift
    need_built "$bench"
    start_servers
    QT_QPA_PLATFORM=xcb "$bench" "$@"
}
