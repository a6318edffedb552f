#!/usr/bin/env bash
# Builds the Debian source and binary packages as Debian's build daemons do:
# in a fresh Debian 12 chroot that holds only build-essential and the
# declared build dependencies, as an unprivileged user, with no network, the
# tests included (those whose tools are not among the build dependencies
# skip). Then lintian on the result. Needs root (debootstrap, chroot).
#   sudo bash scripts/deb-in-chroot.sh [OUT_DIR]
# The packages, the build log and lintian's report land in OUT_DIR
# (build-deb/ beside this folder by default); the chroot is removed at the
# end, whatever happened. The sources built are the commit checked out
# (git archive HEAD), as a source package holds them.
set -euo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT_DIR="$(realpath -m "${1:-$REPO/build-deb}")"
# The machine's own Debian mirror, as its apt sources name it.
MIRROR="${LEXIDOR_DEBIAN_MIRROR:-$(awk '/^URIs:/ {print $2; exit}' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)}"
[[ -n $MIRROR ]] || MIRROR=$(awk '/^deb / {print $2; exit}' /etc/apt/sources.list 2>/dev/null || true)
SUITE=bookworm

log() { echo "deb-in-chroot.sh: $*" >&2; }
stage() { log "$1 took $(($(date +%s) - stage_start)) s"; stage_start=$(date +%s); }
stage_start=$(date +%s)

if [[ $(id -u) -ne 0 ]]; then
    log "needs root (debootstrap and chroot): sudo bash $0"
    exit 1
fi
for tool in debootstrap git lintian unshare; do
    command -v "$tool" >/dev/null || {
        log "$tool is not installed (bash scripts/setup.sh --all installs it)"
        exit 1
    }
done

version="$(dpkg-parsechangelog -l "$REPO/debian/changelog" -SVersion)"
work="$(mktemp -d /var/tmp/lexidor-chroot.XXXXXX)"
root="$work/root"
mounted=()
cleanup() {
    local m
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted[i]}" 2>/dev/null || true
    done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- a fresh Debian 12 with build-essential (debootstrap's buildd variant)
debootstrap --variant=buildd "$SUITE" "$root" "$MIRROR" >"$work/debootstrap.log" 2>&1 || {
    tail -n 30 "$work/debootstrap.log" >&2
    log "debootstrap failed"
    exit 1
}
stage "making the chroot"
for fs in proc dev; do
    mount --rbind "/$fs" "$root/$fs"
    mount --make-rslave "$root/$fs"
    mounted+=("$root/$fs")
done
# A /dev/shm of the chroot's own, writable by all as on a real system.
mount -t tmpfs -o mode=1777,nosuid,nodev lexidor-shm "$root/dev/shm"
mounted+=("$root/dev/shm")
cp /etc/resolv.conf "$root/etc/resolv.conf"

# --- the sources of the commit checked out, unpacked as a source package is
mkdir -p "$root/build/lexidor-$version"
git -C "$REPO" archive HEAD | tar -x -C "$root/build/lexidor-$version"
# Only what the package declares: its build dependencies, from its control.
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q \
    --no-install-recommends "/build/lexidor-$version" >"$work/build-dep.log" 2>&1 || {
    tail -n 30 "$work/build-dep.log" >&2
    log "installing the build dependencies failed"
    exit 1
}
stage "installing the build dependencies"

# --- the build, as a plain user, in a network namespace with no network
chroot "$root" useradd --create-home --user-group lexidor-builder
chroot "$root" chown -R lexidor-builder:lexidor-builder /build
mkdir -p "$OUT_DIR"
status=0
# The loopback interface only, as on a build daemon.
unshare --net -- sh -c 'ip link set lo up 2>/dev/null; exec "$@"' sh \
    chroot --userspec=lexidor-builder:lexidor-builder "$root" \
    env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=/home/lexidor-builder LANG=C.UTF-8 \
    DEB_BUILD_OPTIONS="parallel=${LEXIDOR_BUILD_JOBS:-$(nproc)}" \
    sh -c "cd /build/lexidor-$version && dpkg-buildpackage -us -uc" \
    >"$OUT_DIR/build.log" 2>&1 </dev/null || status=$?
stage "building the packages"
grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|tests failed' "$OUT_DIR/build.log" >&2 || true
if ((status != 0)); then
    tail -n 40 "$OUT_DIR/build.log" >&2
    log "dpkg-buildpackage failed with status $status (see $OUT_DIR/build.log)"
    exit 1
fi

rm -f "$OUT_DIR"/lexidor*
cp "$root"/build/lexidor*_"$version"* "$OUT_DIR"/
changes="$(ls "$OUT_DIR"/lexidor_"$version"_*.changes)"
lintian -I -E --pedantic --fail-on error,warning "$changes" >"$OUT_DIR/lintian.txt" 2>&1 || status=$?
cat "$OUT_DIR/lintian.txt" >&2
stage "lintian"
if ((status != 0)); then
    log "lintian found errors or warnings (see $OUT_DIR/lintian.txt)"
    exit 1
fi
log "the packages are in $OUT_DIR"
