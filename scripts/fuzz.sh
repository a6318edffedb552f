#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs
# each one, side by side, for a bounded number of inputs, starting from its
# seed corpus in fuzz/corpus/ (left unchanged: new inputs go to a scratch
# folder). A crash, a sanitizer finding or a broken property fails the run;
# the input that did it is kept in build-fuzz/findings/.
#   bash scripts/fuzz.sh [runs per target, default 2000000] [target ...]
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$REPO/build-fuzz"
RUNS="${1:-2000000}"
shift || true
TARGETS=("$@")
((${#TARGETS[@]} > 0)) || TARGETS=(timetext stringlist wave wordfolding)

log() { echo "fuzz.sh: $*" >&2; }

cmake -S "$REPO/fuzz" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
cmake --build "$BUILD_DIR" -j"$(nproc)" || exit 1

# The longest input tried: huge lines for the loader, small texts elsewhere.
declare -A MAX_LEN=([timetext]=64 [stringlist]=65536 [wave]=8192 [wordfolding]=256)

mkdir -p "$BUILD_DIR/findings"

# One target's run; its status is its result.
run_target() {
    local target=$1 scratch start
    scratch="$(mktemp -d)"
    start=$SECONDS
    # -detect_leaks=0: Qt keeps a few allocations for the process's life.
    if "$BUILD_DIR/${target}_fuzz" -runs="$RUNS" -max_len="${MAX_LEN[$target]:-4096}" \
        -max_total_time=600 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$BUILD_DIR/findings/${target}-" \
        "$scratch" "$REPO/fuzz/corpus/$target" >"$BUILD_DIR/$target.log" 2>&1; then
        log "$target: $RUNS inputs in $((SECONDS - start)) s, nothing found" \
            "($(grep -o 'cov: [0-9]*' "$BUILD_DIR/$target.log" | tail -1), corpus" \
            "$(find "$scratch" -type f | wc -l) new inputs)"
        rm -rf "$scratch"
        return 0
    fi
    log "$target: FAILED after $((SECONDS - start)) s; see $BUILD_DIR/$target.log"
    tail -40 "$BUILD_DIR/$target.log" >&2
    rm -rf "$scratch"
    return 1
}

# The targets run side by side, each on a core of its own; each one's lines
# are printed when it ends, in the targets' order.
declare -A PIDS
for target in "${TARGETS[@]}"; do
    run_target "$target" >"$BUILD_DIR/$target.summary" 2>&1 &
    PIDS[$target]=$!
done
status=0
passed=0
failed=0
for target in "${TARGETS[@]}"; do
    if wait "${PIDS[$target]}"; then
        passed=$((passed + 1))
    else
        status=1
        failed=$((failed + 1))
    fi
    cat "$BUILD_DIR/$target.summary" >&2
done
echo "fuzz: $passed passed, $failed failed"
exit "$status"
