#!/usr/bin/env bash
# Runs soak_bench on a private X server (Xvfb) and a private PulseAudio server
# whose only output is a null sink, both stopped when done.
#   bash bench/soak_bench.sh [rounds]   (after a build into build/)
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="$REPO/build/bench/soak_bench"
[[ -x $BENCH ]] || { echo "build first: cmake --build build --target soak_bench" >&2; exit 1; }

RUN_DIR="$(mktemp -d)"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$RUN_DIR"' EXIT

for n in $(seq 150 250); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    break
done
mkdir -m 700 "$RUN_DIR"/{pulse,state,xdg}
export PULSE_RUNTIME_PATH="$RUN_DIR/pulse" PULSE_STATE_PATH="$RUN_DIR/state"
export PULSE_COOKIE="$RUN_DIR/state/cookie" XDG_RUNTIME_DIR="$RUN_DIR/xdg"
export PULSE_SERVER="unix:$RUN_DIR/pulse/native"
env -u DISPLAY pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 \
    --use-pid-file=no --realtime=no --high-priority=no \
    --load="module-native-protocol-unix socket=$RUN_DIR/pulse/native auth-anonymous=1" \
    --load="module-null-sink sink_name=soak_null" </dev/null >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
unset QT_QPA_PLATFORM
"$BENCH" "$@"
