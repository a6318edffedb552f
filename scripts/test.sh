#!/usr/bin/env bash
# Builds LEXIDOR and runs every test. The tests get a private home, locale and
# session bus, a private X server (Xvfb) and a private PulseAudio server whose
# only output is a null sink, lexidor_null; all are stopped when the script
# ends, and nothing of the caller's desktop session reaches them.
# Arguments are passed on to ctest (for example: -R TimeText -j2).
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${LEXIDOR_BUILD_DIR:-$REPO/build}"
export LEXIDOR_BUILD_DIR="$BUILD_DIR"

log() { echo "test.sh: $*" >&2; }

bash "$REPO/scripts/setup.sh" --all </dev/null || {
    log "set-up or build failed"
    exit 1
}

# Everything the servers need lives under the build folder, private to this run.
RUN_DIR="$BUILD_DIR/test-run"
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR"
chmod 700 "$RUN_DIR"

# shellcheck source=scripts/servers.sh
source "$REPO/scripts/servers.sh"
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

private_session "$RUN_DIR" || exit 1
log "session bus at $DBUS_SESSION_BUS_ADDRESS, home $HOME, locale $LANG"
start_xvfb "$RUN_DIR" "${LEXIDOR_FIRST_DISPLAY:-99}" || exit 1
log "Xvfb on $DISPLAY: $(xdpyinfo | grep -m1 dimensions | tr -s ' ')"
start_pulse "$RUN_DIR" || exit 1
log "PulseAudio at $PULSE_SERVER, default sink: $(pactl get-default-sink)"

# Sanity check, not fatal: half a second of noise played on the null sink is
# heard on its monitor.
check="$RUN_DIR/sound-check"
timeout 2 parec -d lexidor_null.monitor --raw --latency-msec=50 >"$check.raw" 2>"$check.log" </dev/null &
parec_pid=$!
sleep 0.3
head -c 44100 /dev/urandom |
    pacat -d lexidor_null --raw --format=s16le --channels=1 --rate=44100 --latency-msec=50 2>>"$check.log"
wait "$parec_pid"
heard=$(tr -d '\0' <"$check.raw" | wc -c)
if ((heard > 0)); then
    log "sound check: lexidor_null.monitor recorded what was played ($heard non-zero bytes)"
else
    log "warning: sound check recorded nothing from lexidor_null.monitor (see $check.log)"
fi

cd "$BUILD_DIR" || exit 1
ctest --output-on-failure --no-tests=error "$@" </dev/null
status=$?
log "ctest finished with status $status"
exit "$status"
