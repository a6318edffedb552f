#!/usr/bin/env bash
# Runs banner_bench on a private X server (Xvfb), stopped when done.
#   bash bench/banner_bench.sh [seconds per phase]   (after a build into build/)
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BENCH="$REPO/build/bench/banner_bench"
[[ -x $BENCH ]] || { echo "build first: cmake --build build --target banner_bench" >&2; exit 1; }

for n in $(seq 150 250); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null' EXIT
    for _ in $(seq 50); do
        xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        sleep 0.1
    done
    DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$BENCH" "$@"
    exit $?
done
echo "no free display" >&2
exit 1
