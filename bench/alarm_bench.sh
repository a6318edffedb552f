#!/usr/bin/env bash
# Runs alarm_bench with a private PulseAudio server (and X server and session
# bus), stopped when done.
#   bash bench/alarm_bench.sh [runs of the later Play]   (after a build into build/)
set -euo pipefail
# shellcheck source=bench/bench_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_env.sh"
run_bench alarm_bench "$@"
