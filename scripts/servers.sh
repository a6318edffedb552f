# Private servers for the tests and the benchmarks: an X server (Xvfb)
# reachable only with a fresh cookie, a PulseAudio server whose default and
# only sink is a null sink, lexidor_null (record its monitor to hear what was
# played), and a session bus. Source this file, then:
#   private_session RUN_DIR              a home, runtime folder, locale and
#                                        session bus of the run's own
#   start_xvfb RUN_DIR [FIRST_DISPLAY]   exports DISPLAY and XAUTHORITY
#   start_pulse RUN_DIR                  exports PULSE_SERVER and its companions
#   stop_servers                         stops them all (set it as the EXIT trap)
#   stop_process PID                     stops a process of the caller's own
# RUN_DIR is a private folder for the servers' sockets, cookies and logs.

xvfb_pid=""
pulse_pid=""
bus_pid=""
short_dir=""

servers_log() { echo "${0##*/}: $*" >&2; }

# Stops a process this shell started and waits for it; a status of its own
# (a signal's) does not stop a caller that runs with errexit.
stop_process() {
    [[ -n $1 ]] || return 0
    if kill "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
    fi
}

# shellcheck disable=SC2317 # called by the callers' traps
stop_servers() {
    stop_process "$pulse_pid"
    stop_process "$xvfb_pid"
    stop_process "$bus_pid"
    pulse_pid=""
    xvfb_pid=""
    bus_pid=""
    [[ -z $short_dir ]] || rm -rf "$short_dir"
    short_dir=""
}

# Sets sockets to where the run's sockets go: RUN_DIR, or, when its path is
# so long that a socket's path inside would pass the system's limit of 108
# bytes (a deep build folder), a short folder of the temporary folder that
# stop_servers removes.
set_socket_dir() {
    local run_dir=$1
    if ((${#run_dir} <= 60)); then
        sockets="$run_dir"
        return
    fi
    [[ -n $short_dir ]] || short_dir="$(mktemp -d /tmp/lexidor-run.XXXXXX)"
    sockets="$short_dir"
}

# Waits up to 10 s for a command to succeed while the server process lives.
wait_for() {
    local pid=$1
    shift
    for _ in $(seq 500); do
        "$@" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.02
    done
    return 1
}

# What a run sees must not depend on the desktop, bus, home, locale or Qt
# settings of whoever starts it: the run gets a home, configuration, cache
# and runtime folder of its own, one fixed UTF-8 locale and a session bus of
# its own (Qt's accessibility and the sound client ask the bus; where none
# runs, libdbus behaves otherwise, and where the caller's runs, a test would
# talk to the caller's desktop).
private_session() {
    local run_dir=$1 var sockets
    set_socket_dir "$run_dir"
    mkdir -p "$run_dir"/{home,config,cache,data} "$sockets"/{xdg,bus}
    chmod 700 "$run_dir"/{home,config,cache,data} "$sockets"/{xdg,bus}
    export HOME="$run_dir/home"
    export XDG_CONFIG_HOME="$run_dir/config" XDG_CACHE_HOME="$run_dir/cache"
    export XDG_DATA_HOME="$run_dir/data" XDG_RUNTIME_DIR="$sockets/xdg"
    for var in $(compgen -e); do
        case $var in
        LC_* | LANGUAGE | QT_* | DBUS_* | WAYLAND_* | XDG_SESSION_* | XDG_CURRENT_DESKTOP | \
            DESKTOP_SESSION | SESSION_MANAGER | AT_SPI_* | GTK_* | GDK_* | DISPLAY | XAUTHORITY)
            unset "$var"
            ;;
        esac
    done
    export LANG=C.UTF-8
    # Not in the runtime folder: a test that means "no session bus" unsets the
    # address, and libdbus would then find a bus at $XDG_RUNTIME_DIR/bus.
    local address="unix:path=$sockets/bus/socket"
    dbus-daemon --session --nofork --nopidfile --address="$address" \
        </dev/null >"$run_dir/dbus.log" 2>&1 &
    bus_pid=$!
    if ! wait_for "$bus_pid" test -S "$sockets/bus/socket"; then
        servers_log "could not start the session bus (see $run_dir/dbus.log)"
        return 1
    fi
    export DBUS_SESSION_BUS_ADDRESS="$address"
}

# The first free display from FIRST_DISPLAY (default 99) up, or from
# LEXIDOR_FIRST_DISPLAY when it is set (to keep clear of the displays that
# others on the same machine use). Runs side by side may ask for the same
# number at once: the X server's own lock file decides, which it takes
# before it opens its sockets (not so with -displayfd and a number, which
# opens them first and so takes the socket of the server that holds the
# lock); the loser ends at once and the next number is tried. It never
# resets (-noreset): a reset when the last client leaves refuses a client
# that connects meanwhile (a window manager starting while a test looks
# for it).
start_xvfb() {
    local run_dir=$1 first=${LEXIDOR_FIRST_DISPLAY:-${2:-99}} cookie n
    mkdir -p "$run_dir"
    export XAUTHORITY="$run_dir/Xauthority"
    cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    for n in $(seq "$first" $((first + 100))); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        : >"$XAUTHORITY"
        xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
            </dev/null >"$run_dir/xvfb.log" 2>&1 &
        xvfb_pid=$!
        # With this run's cookie only this run's server answers.
        if wait_for "$xvfb_pid" xdpyinfo -display ":$n"; then
            export DISPLAY=":$n"
            return 0
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    servers_log "could not start Xvfb (see $run_dir/xvfb.log)"
    return 1
}

# A per-run server (root is allowed: --system=false) that never exits idle.
start_pulse() {
    local run_dir=$1 sockets
    set_socket_dir "$run_dir"
    mkdir -p "$run_dir"/pulse-state "$sockets"/{pulse,xdg}
    chmod 700 "$run_dir"/pulse-state "$sockets"/{pulse,xdg}
    export PULSE_RUNTIME_PATH="$sockets/pulse"
    export PULSE_STATE_PATH="$run_dir/pulse-state"
    export PULSE_COOKIE="$run_dir/pulse-state/cookie"
    export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
    [[ -n ${XDG_RUNTIME_DIR:-} ]] || export XDG_RUNTIME_DIR="$sockets/xdg"
    env -u DISPLAY pulseaudio --daemonize=no --system=false -n --exit-idle-time=-1 --use-pid-file=no \
        --realtime=no --high-priority=no --disallow-module-loading=no \
        --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
        --load="module-null-sink sink_name=lexidor_null" \
        </dev/null >"$run_dir/pulseaudio.log" 2>&1 &
    pulse_pid=$!
    if ! wait_for "$pulse_pid" pactl info; then
        servers_log "could not start PulseAudio (see $run_dir/pulseaudio.log)"
        return 1
    fi
    pactl set-default-sink lexidor_null
}
