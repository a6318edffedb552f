#!/usr/bin/env bash
# Installs what LEXIDOR needs on Debian 12 (only the missing packages) and
# builds the game and its tests into build/ beside this folder.
set -euo pipefail

# Every Debian package the build, the game and the tests rely on, one a line.
PACKAGES=(
    # build
    cmake
    # the fuzzing targets: clang with libFuzzer and its sanitizer runtimes
    clang
    libclang-rt-14-dev
    g++
    make
    qt6-base-dev
    qt6-base-dev-tools
    # the window-system layer asks the X server about its compositing manager
    libxcb1-dev
    qt6-multimedia-dev
    qt6-qpa-plugins
    libgl-dev
    libqt6opengl6-dev
    googletest
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    # the French vocabulary the dictionaries are made from
    wfrench
    hunspell-fr-classical
    # faces standing in for the design's fonts
    fonts-liberation
    fonts-urw-base35
    fontconfig
    # sound: Qt Multimedia's audio sinks reach PulseAudio through libpulse
    libpulse0
    # a real display and real sound for the tests
    xvfb
    xauth
    x11-utils
    pulseaudio
    pulseaudio-utils
    imagemagick
    # the end-to-end tests: real input, the accessibility tree, screenshots
    xdotool
    dbus-daemon
    at-spi2-core
    python3-pyatspi
    gir1.2-atspi-2.0
    python3-pil
    python3-xlib
    python3
    xclip
    # the desktops players use, for the end-to-end tests: a real X11 window
    # manager, a compositing manager, and a Wayland compositor run as a window
    # on the test display with Qt's Wayland platform inside it
    openbox
    xcompmgr
    weston
    qt6-wayland
    # the screen-reader end-to-end test: Debian's Orca, speaking to
    # speech-dispatcher (its dummy module: nothing is heard, all is logged)
    orca
    speech-dispatcher
    # a faster clock for the rounds the desktop tests play (libfaketime)
    faketime
    # the system's own tools that check the information window's facts
    procps
    # installing and packaging: icons drawn from their SVG, Qt's French
    # translations, the package build and the validators the tests run
    librsvg2-bin
    qt6-translations-l10n
    dpkg-dev
    file
    desktop-file-utils
    appstream
    lintian
    man-db
    # the check that every file states its copyright and licence
    reuse
)

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Another build folder and more CMake settings may be given (the sanitizer
# build uses both); by default: build/ with the project's settings.
BUILD_DIR="${LEXIDOR_BUILD_DIR:-$REPO/build}"
read -r -a EXTRA_CMAKE_ARGS <<<"${LEXIDOR_CMAKE_ARGS:-}"

log() { echo "setup.sh: $*" >&2; }

missing=()
for package in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    log "installing: ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        as_root=()
    elif command -v sudo >/dev/null 2>&1; then
        as_root=(sudo)
    else
        log "these packages are missing and neither root nor sudo is available: ${missing[*]}"
        exit 1
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "${missing[@]}" </dev/null
fi

# LEXIDOR_WERROR=ON (set by .ci/run) makes every compiler warning an error.
cmake -S "$REPO" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIDOR_WERROR="${LEXIDOR_WERROR:-OFF}" \
    "${EXTRA_CMAKE_ARGS[@]}"
cmake --build "$BUILD_DIR" -j2
