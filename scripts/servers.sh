# Private servers for the tests and the benchmarks: an X server (Xvfb)
# reachable only with a fresh cookie, and a PulseAudio server whose default and
# only sink is a null sink, lexidor_null (record its monitor to hear what was
# played). Source this file, then:
#   start_xvfb RUN_DIR [FIRST_DISPLAY]   exports DISPLAY and XAUTHORITY
#   start_pulse RUN_DIR                  exports PULSE_SERVER and its companions
#   stop_servers                         stops both (set it as the EXIT trap)
# RUN_DIR is a private folder for the servers' sockets, cookies and logs.

xvfb_pid=""
pulse_pid=""

servers_log() { echo "${0##*/}: $*" >&2; }

# shellcheck disable=SC2317 # called by the callers' traps
stop_servers() {
    [[ -n $pulse_pid ]] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    pulse_pid=""
    xvfb_pid=""
}

# Waits up to 10 s for a command to succeed while the server process lives.
wait_for() {
    local pid=$1
    shift
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# The first free display from FIRST_DISPLAY (default 99) up.
start_xvfb() {
    local run_dir=$1 first=${2:-99} cookie n
    mkdir -p "$run_dir"
    export XAUTHORITY="$run_dir/Xauthority"
    cookie="$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    for n in $(seq "$first" $((first + 100))); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
        : >"$XAUTHORITY"
        xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -auth "$XAUTHORITY" \
            </dev/null >"$run_dir/xvfb.log" 2>&1 &
        xvfb_pid=$!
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
    local run_dir=$1
    mkdir -p "$run_dir"/{pulse,pulse-state,xdg}
    chmod 700 "$run_dir"/{pulse,pulse-state,xdg}
    export PULSE_RUNTIME_PATH="$run_dir/pulse"
    export PULSE_STATE_PATH="$run_dir/pulse-state"
    export PULSE_COOKIE="$run_dir/pulse-state/cookie"
    export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
    export XDG_RUNTIME_DIR="$run_dir/xdg"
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
