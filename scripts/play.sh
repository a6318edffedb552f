#!/usr/bin/env bash
# Builds LEXIDOR if needed and starts it from its own folder, where it finds
# its dictionaries and its alarm sound.
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$REPO/scripts/setup.sh"
cd "$REPO/build/bin"
exec ./lexidor
