#!/usr/bin/env bash
# Builds LEXIDOR if needed and makes its Debian package from the build:
# build/lexidor_<version>_amd64.deb, whose path is printed on standard output.
set -euo pipefail
REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$REPO/scripts/setup.sh" --all >&2 </dev/null
cd "$REPO/build"
# Files and folders of the package are readable by all, whatever the umask.
umask 022
cpack -G DEB >&2
ls -t "$REPO"/build/lexidor_*_*.deb | head -n 1
