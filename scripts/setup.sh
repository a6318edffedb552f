#!/usr/bin/env bash
# Installs what LEXIDOR needs on Debian 12 (only the missing packages) and
# builds it into build/ beside this folder.
#   bash scripts/setup.sh          what building and running the game needs;
#                                  builds the game alone (the play command)
#   bash scripts/setup.sh --all    that and what the tests, benchmarks,
#                                  packaging and CI need; builds everything
#                                  (the test, package and screenshot commands)
# The tests and benchmarks are targets of their own: turning them on adds
# targets and changes no flag of the game's, so --all after a plain set-up
# builds only what was not built yet.
set -euo pipefail

# What building and running the game needs, one a line.
GAME_PACKAGES=(
    cmake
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
    # the pictures for scaled screens are drawn at build time
    python3
    # the French lexicons the dictionaries are made from, of six origins
    # (tools/lexicons.py): Grammalecte's, Hydro-Québec's (expanded by ispell),
    # verbiste's conjugations, Apertium's analyser (listed by lttoolbox),
    # FreeDict's head words and Debian's word list; and English words, which
    # a familiar word that one lexicon attests must not be
    python3-grammalecte
    ifrench
    ispell
    verbiste
    apertium-fra-cat
    lttoolbox-dev
    dict-freedict-fra-eng
    wfrench
    wamerican
    # faces standing in for the design's fonts
    fonts-liberation
    fonts-urw-base35
    fontconfig
    # sound: Qt Multimedia's audio sinks reach PulseAudio through libpulse
    libpulse0
    # Wayland desktops: Qt's Wayland platform
    qt6-wayland
    # Qt's own texts (an edit's menu, the command line's help) in French
    qt6-translations-l10n
    # installing: the menu entry's icons drawn from their SVG
    librsvg2-bin
)

# What only the tests, benchmarks, packaging and CI need, one a line.
CHECK_PACKAGES=(
    # the unit tests and the benchmarks
    googletest
    libgtest-dev
    libgmock-dev
    libbenchmark-dev
    # the fuzzing targets: clang with libFuzzer and its sanitizer runtimes
    clang
    libclang-rt-14-dev
    # the static checks (scripts/tidy.sh): clang-tidy and clang-query
    clang-tidy
    clang-tools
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
    xclip
    # the desktops players use, for the end-to-end tests: a real X11 window
    # manager, a compositing manager, and a Wayland compositor run as a window
    # on the test display with Qt's Wayland platform inside it
    openbox
    xcompmgr
    weston
    # the compositors of the desktops players run, native Wayland, for the
    # end-to-end tests: GNOME's, KDE's and sway (run as the unprivileged user
    # made below), and unshare and setpriv to start the last two as root
    mutter
    kwin-wayland
    sway
    util-linux
    # the screen-reader end-to-end test: Debian's Orca, speaking to
    # speech-dispatcher (its dummy module: nothing is heard, all is logged)
    orca
    speech-dispatcher
    # a dark desktop theme for the help page's test: GTK's, through Qt's GTK theme
    qt6-gtk-platformtheme
    # a faster clock for the rounds the desktop tests play (libfaketime)
    faketime
    # the vocabulary bench reads the words of Tesseract's French model
    tesseract-ocr
    # the system's own tools that check the information window's facts
    procps
    # packaging: the package builds (cpack's, and debhelper's in a fresh
    # chroot made by debootstrap) and the validators the tests run
    dpkg-dev
    debhelper
    debootstrap
    file
    desktop-file-utils
    appstream
    lintian
    man-db
    mandoc
    # hardening-check on the packaged program and module
    devscripts
    # comparing two builds' packages byte for byte
    diffoscope-minimal
    # the check that every file states its copyright and licence
    reuse
)

REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Another build folder and more CMake settings may be given (the sanitizer
# build uses both); by default: build/ with the project's settings.
BUILD_DIR="${LEXIDOR_BUILD_DIR:-$REPO/build}"
read -r -a EXTRA_CMAKE_ARGS <<<"${LEXIDOR_CMAKE_ARGS:-}"

log() { echo "setup.sh: $*" >&2; }

ALL=false
[[ ${1:-} == --all ]] && ALL=true
PACKAGES=("${GAME_PACKAGES[@]}")
$ALL && PACKAGES+=("${CHECK_PACKAGES[@]}")

stage() { log "$1 took $(($(date +%s) - stage_start)) s"; stage_start=$(date +%s); }
stage_start=$(date +%s)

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
    stage "installing ${#missing[@]} packages"
fi

# sway refuses to run as root: the tests run it as this unprivileged user.
if $ALL && [[ $(id -u) -eq 0 ]] && ! id lexidor-desktop >/dev/null 2>&1; then
    useradd --system --user-group --no-create-home --home-dir /nonexistent \
        --shell /usr/sbin/nologin lexidor-desktop
    log "made the user lexidor-desktop, which the tests run sway as"
fi

# The tests and benchmarks: on with --all (the extra CMake settings may still
# turn one off); without it, a build folder keeps what it had, and a new one
# starts without them.
if $ALL; then
    PARTS=(-DLEXIDOR_TESTS=ON -DLEXIDOR_BENCH=ON)
    TARGETS=(all)
elif grep -qs '^LEXIDOR_TESTS:' "$BUILD_DIR/CMakeCache.txt"; then
    PARTS=()
    TARGETS=(lexidor_game)
else
    PARTS=(-DLEXIDOR_TESTS=OFF -DLEXIDOR_BENCH=OFF)
    TARGETS=(lexidor_game)
fi

# ccache (when the build goes through it) caches the files built with the
# precompiled header only when told that the header's time stamps don't matter.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# LEXIDOR_WERROR=ON (set by .ci/run) makes every compiler warning an error.
cmake -S "$REPO" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIDOR_WERROR="${LEXIDOR_WERROR:-OFF}" \
    "${PARTS[@]}" "${EXTRA_CMAKE_ARGS[@]}"
stage "configuring"
cmake --build "$BUILD_DIR" -j"$(nproc)" --target "${TARGETS[@]}"
stage "building ${TARGETS[*]}"
