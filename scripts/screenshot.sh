#!/usr/bin/env bash
# Makes the README's picture of the game in play (docs/screenshot.png, or the
# file given): the game built into build/, started in a private session on a
# private X server (Xvfb, from servers.sh), a name typed and eight letters
# drawn from the keyboard, and the main window captured while the countdown
# runs.
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$(realpath -m "${1:-$REPO/docs/screenshot.png}")"
bash "$REPO/scripts/setup.sh" --all >&2 </dev/null
mkdir -p "$(dirname "$OUT")"

RUN_DIR="$(mktemp -d)"
# shellcheck source=scripts/servers.sh
source "$REPO/scripts/servers.sh"
game_pid=""
# shellcheck disable=SC2317 # the EXIT trap
end() {
    stop_process "$game_pid"
    stop_servers
    rm -rf "$RUN_DIR"
}
trap end EXIT

# No sound server is needed for a picture; Qt's own platform is X.
private_session "$RUN_DIR"
start_xvfb "$RUN_DIR" 250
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
