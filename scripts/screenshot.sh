#!/usr/bin/env bash
# Makes the README's picture of the game in play (docs/screenshot.png, or the
# file given): the game built into build/, started on a private X server
# (Xvfb), a name typed and eight letters drawn from the keyboard, and the main
# window captured while the countdown runs.
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$(realpath -m "${1:-$REPO/docs/screenshot.png}")"
bash "$REPO/scripts/setup.sh" >&2 </dev/null
mkdir -p "$(dirname "$OUT")"

xvfb_pid="" game_pid=""
trap '[[ -n $game_pid ]] && kill $game_pid 2>/dev/null; [[ -n $xvfb_pid ]] && kill $xvfb_pid 2>/dev/null; wait 2>/dev/null' EXIT
for n in $(seq 250 350); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
        xdpyinfo -display ":$n" >/dev/null 2>&1 && break
        sleep 0.1
    done
    export DISPLAY=":$n"
    break
done
[[ -n $xvfb_pid ]] || { echo "screenshot.sh: no free display" >&2; exit 1; }

# No sound server is needed for a picture; Qt's own platform is X.
unset QT_QPA_PLATFORM
"$REPO/build/bin/lexidor" </dev/null >/dev/null 2>&1 &
game_pid=$!
wid="$(xdotool search --sync --onlyvisible --name '^LEXIDOR 2\.5$' | head -n 1)"
sleep 0.5
xdotool type --delay 60 "Zoé"
xdotool key Return
for key in v c v c v c c v; do
    xdotool key "$key"
    sleep 1.2 # the draw shows thirty frames before the next letter
done
sleep 2.5
import -window "$wid" "$OUT"
echo "$OUT"
