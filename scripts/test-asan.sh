#!/usr/bin/env bash
# Builds LEXIDOR with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer into build-asan/ and runs the whole suite on that build, with
# the same private display and sound server as scripts/test.sh. Any finding
# fails the test that met it. The checks that run none of the program's code
# (label no_program_code) are the plain run's alone. Arguments are passed on
# to ctest.
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

export LEXIDOR_BUILD_DIR="$REPO/build-asan"
export LEXIDOR_CMAKE_ARGS="-DLEXIDOR_SANITIZE=ON -DLEXIDOR_BENCH=OFF"
# abort_on_error: a finding ends the program with a failure status even where
# the exit code is not looked at (the end-to-end tests read it too).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:disable_coredump=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$REPO/tests/sanitizers/lsan.supp:print_suppressions=0"

exec bash "$REPO/scripts/test.sh" -LE no_program_code "$@"
