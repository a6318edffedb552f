#!/usr/bin/env bash
# The test run's session is its own: whatever desktop, bus, home, locale or Qt
# settings the caller has (or lacks), the tests see the same home, locale and a
# live session bus of the run's own, and nothing of the caller's.
set -uo pipefail
SERVERS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)/servers.sh"
fails=0
if ! command -v dbus-daemon >/dev/null 2>&1; then
    echo "skipped: not installed: dbus-daemon" >&2
    exit 77 # ctest's skip status
fi

# What the tests would see, with the run's folder written as RUN.
seen() {
    local run
    run=$(mktemp -d)
    # shellcheck disable=SC2016 # expanded by the inner shell
    "$@" bash -c '
        source "$1"
        private_session "$2" || exit 1
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.GetId >/dev/null || echo "the bus does not answer"
        stat -c "runtime folder mode %a" "$XDG_RUNTIME_DIR"
        env | grep -E "^(HOME|LANG|LANGUAGE|LC_[A-Z]+|XDG_[A-Z_]+|DBUS_[A-Z_]+|QT_[A-Z_]+|WAYLAND_[A-Z_]+|DISPLAY|GTK_[A-Z_]+)=" | sort
        stop_servers
        kill -0 "$bus_pid" 2>/dev/null && echo "the bus outlived stop_servers"
        true
    ' _ "$SERVERS" "$run" | sed "s|$run|RUN|g"
    rm -rf "$run"
}

bare=$(seen env -i PATH="$PATH")
hostile=$(seen env -i PATH="$PATH" HOME=/nonexistent LANG=POSIX LC_ALL=C \
    LANGUAGE=de LC_MESSAGES=C XDG_RUNTIME_DIR=/nonexistent XDG_CONFIG_HOME=/nonexistent \
    DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus QT_SCALE_FACTOR=2 QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=wayland-9 XDG_SESSION_TYPE=wayland DISPLAY=:0 GTK_THEME=Adwaita:dark)

expected="runtime folder mode 700
DBUS_SESSION_BUS_ADDRESS=unix:path=RUN/bus/socket
HOME=RUN/home
LANG=C.UTF-8
XDG_CACHE_HOME=RUN/cache
XDG_CONFIG_HOME=RUN/config
XDG_DATA_HOME=RUN/data
XDG_RUNTIME_DIR=RUN/xdg"

for case in bare hostile; do
    if [[ ${!case} != "$expected" ]]; then
        echo "FAIL: with a $case environment the tests would see:"
        echo "${!case}"
        fails=1
    fi
done
((fails == 0)) && echo "PASS: the same private session from a bare and from a hostile environment"
exit "$fails"
