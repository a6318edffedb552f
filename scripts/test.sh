#!/usr/bin/env bash
# Builds LEXIDOR and runs every test. The tests get a private home, locale and
# session bus, and nothing of the caller's desktop session reaches them; each
# test on a display or a sound server starts its own X server (Xvfb, from
# LEXIDOR_FIRST_DISPLAY up, 99 by default) and PulseAudio server whose only
# output is a null sink, lexidor_null (tests/scripts/own_servers.sh).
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
cd "$BUILD_DIR" || exit 1
# The tests run side by side, one per core.
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
ctest --output-on-failure --no-tests=error "$@" </dev/null
status=$?
log "ctest finished with status $status"
exit "$status"
