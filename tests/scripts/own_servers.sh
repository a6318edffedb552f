#!/usr/bin/env bash
# Runs one test with servers of its own, so that the tests on a display or a
# sound server run side by side: a private session (home, runtime folder,
# locale and session bus; the accessibility bus a test starts lives on it),
# an X server on the first free display from LEXIDOR_FIRST_DISPLAY up, and a
# PulseAudio server whose only sink is the null sink lexidor_null. No test
# sees another's windows, sounds, buses or files. All are stopped when the
# test ends; their logs stay in RUN_DIR.
#   own_servers.sh RUN_DIR COMMAND [ARG ...]
set -uo pipefail

run_dir=$1
shift

# Without the servers' programs the test can't run: ctest counts status 77 as
# skipped (a package build whose chroot holds only the build dependencies).
for tool in dbus-daemon Xvfb xauth xdpyinfo pulseaudio pactl; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: not installed: $tool" >&2
        exit 77
    fi
done
rm -rf "$run_dir"
mkdir -p "$run_dir"
chmod 700 "$run_dir"

# shellcheck source=scripts/servers.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/servers.sh"
trap stop_servers EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

private_session "$run_dir" || exit 1
start_xvfb "$run_dir" || exit 1
start_pulse "$run_dir" || exit 1
"$@"
