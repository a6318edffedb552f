#!/usr/bin/env bash
# Time from README's play command on a fresh Debian 12 to the game's first
# window: what a new player waits for. Needs root.
#   sudo bash bench/first_start_bench.sh [REPO [CORES]]
# REPO (default: this project) is cloned at its committed HEAD: commit first.
# CORES (default: all) runs the play command on that many cores only, as on a
# smaller machine (the build uses one job per core it may run on).
# The machine is the Debian 12 base that ../shared/fresh-ci.sh makes in
# /var/tmp/lexidor-fresh (compiler, CMake, git, Python; made once, never
# changed here): the run works in a throw-away overlay on top of it, as
# fresh-ci.sh does, with the network for apt-get. An Xvfb of this machine is
# the display: its socket folder is bound into the overlay. Prints the stages
# setup.sh reports (installing, configuring, building) and the seconds from
# the play command's start to the first viewable "LEXIDOR 2.5" window; the
# play command's output is kept in a log whose path is printed.
set -uo pipefail

REPO="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
CORES=${2:-$(nproc)}
BASE=/var/tmp/lexidor-fresh
say() { echo "first_start_bench: $*" >&2; }
[[ $(id -u) == 0 ]] || { say "needs root"; exit 2; }
[[ -e $BASE/.ready ]] || { say "no Debian base: run ../shared/fresh-ci.sh once"; exit 2; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { say "$tool is missing (bash scripts/setup.sh --all)"; exit 2; }
done

top=$(mktemp -d /var/tmp/lexidor-first-start.XXXXXX)
mkdir -p "$top"/{up,work,root}
mount -t overlay overlay -o "lowerdir=$BASE,upperdir=$top/up,workdir=$top/work" "$top/root" ||
    { say "overlay mount failed"; exit 2; }
mounts=(proc dev dev/pts sys tmp/.X11-unix)
xvfb_pid=
game_pid=
cleanup() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "$top/root/${mounts[i]}" 2>/dev/null; done
    umount -l "$top/root" 2>/dev/null
    rm -rf "$top"
}
trap cleanup EXIT

# A display of this machine, free, with no access control (it is reached
# through its socket only).
display=
for n in $(seq 420 460); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -ac >"$top/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X$n ]] && break; sleep 0.05; done
    [[ -S /tmp/.X11-unix/X$n ]] && { display=:$n; break; }
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[[ -n $display ]] || { say "no free display"; exit 2; }

mkdir -p "$top/root/tmp/.X11-unix"
for d in "${mounts[@]}"; do mount --bind "/$d" "$top/root/$d"; done
cp /etc/resolv.conf "$top/root/etc/resolv.conf"
git clone -q "$REPO" "$top/root/root/project"
log=$(mktemp /var/tmp/lexidor-first-start.XXXXXX.log)
say "play command of $(git -C "$REPO" rev-parse --short HEAD) on a fresh Debian 12, $CORES cores, display $display; log: $log"

start=$(date +%s.%N)
taskset -c "0-$((CORES - 1))" chroot "$top/root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 DISPLAY="$display" QT_QPA_PLATFORM=xcb \
    bash -c 'cd /root/project && exec bash scripts/play.sh' </dev/null >"$log" 2>&1 &
game_pid=$!
shown=
while kill -0 "$game_pid" 2>/dev/null; do
    if DISPLAY=$display xdotool search --onlyvisible --name '^LEXIDOR 2\.5$' >/dev/null 2>&1; then
        shown=$(date +%s.%N)
        break
    fi
    sleep 0.05
done
grep -m1 'newly installed' "$log" | sed 's/^/  apt-get: /'
grep '^setup.sh: .* took ' "$log" | sed 's/^setup.sh: /  /'
if [[ -z $shown ]]; then
    tail -n 30 "$log" >&2
    say "the game ended before its first window"
    exit 1
fi
staged=$(sed -n 's/^setup.sh: .* took \([0-9]*\) s$/\1/p' "$log" | awk '{s += $1} END {print s + 0}')
awk -v a="$start" -v b="$shown" -v s="$staged" 'BEGIN {
    printf "  the rest (the game starting, the script between stages) took %.1f s\n", b - a - s
    printf "play command to first window: %.1f s\n", b - a
}'
