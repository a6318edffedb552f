#!/usr/bin/env bash
# Builds the commit checked out twice, in two folders of different names and
# depths, a day apart by the clock the build sees (libfaketime), and compares
# the cpack packages byte for byte; diffoscope shows any difference.
#   bash scripts/reproducible.sh
# Prints both packages' SHA-256 and exits 0 when they are the same bytes.
# The folders are temporary and removed at the end.
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log() { echo "reproducible.sh: $*" >&2; }

build() {
    local src=$1 clock=$2
    mkdir -p "$src"
    git -C "$REPO" archive HEAD | tar -x -C "$src"
    (
        cd "$src" || exit 1
        umask 022
        faketime -f "$clock" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DLEXIDOR_TESTS=OFF -DLEXIDOR_BENCH=OFF >build.log 2>&1 &&
            faketime -f "$clock" cmake --build build -j"${LEXIDOR_BUILD_JOBS:-$(nproc)}" \
                --target lexidor_game >>build.log 2>&1 &&
            cd build && faketime -f "$clock" cpack -G DEB -B "$src/out" >>"$src/build.log" 2>&1
    ) || {
        tail -n 20 "$src/build.log" >&2
        log "the build in $src failed"
        return 1
    }
}

first="$work/a"
second="$work/another/folder/with-a-longer-name"
build "$first" "+0d" || exit 1
build "$second" "+1d" || exit 1
sha256sum "$first"/out/*.deb "$second"/out/*.deb
if cmp -s "$first"/out/*.deb "$second"/out/*.deb; then
    log "the two packages are the same bytes"
    exit 0
fi
if command -v diffoscope >/dev/null; then
    diffoscope "$first"/out/*.deb "$second"/out/*.deb | head -n 200
fi
log "the two packages differ"
exit 1
