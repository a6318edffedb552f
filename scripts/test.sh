#!/usr/bin/env bash
# Builds LEXIDOR and runs every test. The display and sound tests get a
# private X server (Xvfb) and a private PulseAudio server whose only output is
# a null sink, lexidor_null; both are stopped when the script ends.
# Arguments are passed on to ctest (for example: -R TimeText -j2).
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${LEXIDOR_BUILD_DIR:-$REPO/build}"
export LEXIDOR_BUILD_DIR="$BUILD_DIR"

log() { echo "test.sh: $*" >&2; }

bash "$REPO/scripts/setup.sh" </dev/null || {
    log "set-up or build failed"
    exit 1
}

# Everything the servers need lives under the build folder, private to this run.
RUN_DIR="$BUILD_DIR/test-run"
rm -rf "$RUN_DIR"
mkdir -p "$RUN_DIR"/{pulse,pulse-state,xdg}
chmod 700 "$RUN_DIR" "$RUN_DIR"/{pulse,pulse-state,xdg}

xvfb_pid=""
pulse_pid=""
# shellcheck disable=SC2317 # called by the trap
stop_servers() {
    [[ -n $pulse_pid ]] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    pulse_pid=""
    xvfb_pid=""
}
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Waits up to 10 s for a command to succeed while the server process lives.
wait_for() {
    local pid=$1
    shift
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# --- X server: the first free display from :99 up, reachable only with our cookie.
export XAUTHORITY="$RUN_DIR/Xauthority"
cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
for n in $(seq 99 199); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    : >"$XAUTHORITY"
    xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -auth "$XAUTHORITY" \
        </dev/null >"$RUN_DIR/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for "$xvfb_pid" xdpyinfo -display ":$n"; then
        export DISPLAY=":$n"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
if [[ -z $xvfb_pid ]]; then
    log "could not start Xvfb (see $RUN_DIR/xvfb.log)"
    exit 1
fi
log "Xvfb on $DISPLAY: $(xdpyinfo | grep -m1 dimensions | tr -s ' ')"

# --- PulseAudio: a per-run server (root is allowed: --system=false) whose
# default and only sink is the null sink; its monitor records what was played.
export PULSE_RUNTIME_PATH="$RUN_DIR/pulse"
export PULSE_STATE_PATH="$RUN_DIR/pulse-state"
export PULSE_COOKIE="$RUN_DIR/pulse-state/cookie"
export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
export XDG_RUNTIME_DIR="$RUN_DIR/xdg"
env -u DISPLAY pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --use-pid-file=no \
    --realtime=no --high-priority=no --disallow-module-loading=no \
    --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
    --load="module-null-sink sink_name=lexidor_null" \
    </dev/null >"$RUN_DIR/pulseaudio.log" 2>&1 &
pulse_pid=$!
if ! wait_for "$pulse_pid" pactl info; then
    log "could not start PulseAudio (see $RUN_DIR/pulseaudio.log)"
    exit 1
fi
pactl set-default-sink lexidor_null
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

# The display tests choose Qt's platform from DISPLAY; the others set offscreen themselves.
unset QT_QPA_PLATFORM

cd "$BUILD_DIR" || exit 1
ctest --output-on-failure --no-tests=error "$@" </dev/null
status=$?
log "ctest finished with status $status"
exit "$status"
