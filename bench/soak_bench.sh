#!/usr/bin/env bash
# Runs soak_bench on a private session, X server (Xvfb) and PulseAudio server
# whose only output is a null sink, all stopped when done.
#   bash bench/soak_bench.sh [rounds]   (after a build into build/)
set -euo pipefail
# shellcheck source=bench/bench_env.sh
source "$(dirname "${BASH_SOURCE[0]}")/bench_env.sh"
run_bench soak_bench "$@"
