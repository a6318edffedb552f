#!/usr/bin/env bash
# Checks the program's code with clang-tidy, as .clang-tidy at the top says,
# and counts with clang-query what the game's side asks of Qt itself
# (scripts/qt_calls.py). Both read build/analysis, a build of the program
# without unity batches or a precompiled header (clang parses each source
# alone and cannot read GCC's precompiled header), made here first.
# Exits 1 on any finding.
set -uo pipefail

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$REPO/build/analysis"
log() { echo "tidy.sh: $*" >&2; }

for tool in clang-tidy clang-query; do
    command -v "$tool" >/dev/null || { log "$tool is missing: bash scripts/setup.sh --all"; exit 1; }
done
# The program is built so that its generated sources exist.
cmake -S "$REPO" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIDOR_UNITY=OFF \
    -DLEXIDOR_PCH=OFF -DLEXIDOR_TESTS=OFF -DLEXIDOR_BENCH=OFF \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null || exit 1
cmake --build "$BUILD" -j"$(nproc)" --target lexidor >/dev/null || { log "build failed"; exit 1; }

# Each of the program's own sources once (the linkcheck's and tools' aside).
mapfile -t sources < <(python3 -c '
import json, re, sys
repo = sys.argv[1]
files = {e["file"] for e in json.load(open(sys.argv[2]))}
mine = re.compile(re.escape(repo) + r"/(app|controls|countdown|game|info|platform|resources)/")
print("\n".join(sorted(f for f in files if mine.match(f) and not f.endswith("linkcheck.cpp"))))
' "$REPO" "$BUILD/compile_commands.json")
log "clang-tidy over ${#sources[@]} sources"
findings=$(printf '%s\n' "${sources[@]}" |
    xargs -P"$(nproc)" -n1 clang-tidy -p "$BUILD" --quiet 2>/dev/null |
    grep -E '^/.*: (warning|error):' | sort -u)
status=0
if [[ -n $findings ]]; then
    echo "$findings"
    log "clang-tidy: $(wc -l <<<"$findings") findings"
    status=1
else
    log "clang-tidy: no finding"
fi
python3 "$REPO/scripts/qt_calls.py" "$BUILD" "$@" || status=1
exit "$status"
