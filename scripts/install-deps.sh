#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tavendor developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing need. Quick when they are
# all there already: only the missing ones go to apt-get. With --windows also those of the
# Windows build, with --web those of the web build, with --debian those of the Debian source
# package's checks; with --list it only prints them. The test install_deps_complete checks that
# they hold every program the tests call.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libmpfr-dev
    libxcb1-dev libwayland-dev # telling a lost display from other warnings
    qt6-base-private-dev # the Wayland connection; the accessibility tests switch on offscreen
    fonts-dejavu-extra # the window's font
    libgtest-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick # the smoke test's display, window manager and eyes
    x11-xserver-utils # xrdb, for the screen scale test's resolutions
    qt6-svg-dev # the icon's PNGs, and the test that renders tavendor-table's printable picture
    at-spi2-core python3-pyatspi dbus-x11 # the screen reader's view, read in the smoke test
    orca speech-dispatcher locales # the Orca test: the screen reader, its speech, the German locale
    python3-xlib # the monkey test's hands
    weston xwayland qt6-wayland # a Wayland desktop for the test, and Qt's native way onto it
    desktop-file-utils appstream lintian reuse dpkg-dev man-db # checks of what gets installed
    msitools unzip wixl # the release's version check, and the made-up MSI of its test
    shfmt # reads the test scripts for install_deps_complete
    stress-ng # systemtests/benchmarks/busy_machine.sh: the system tests on a busy machine
    clang libclang-rt-14-dev llvm-14 # tools/fuzz_table_request.sh: libFuzzer, sanitizers, coverage
)

# The Windows build (scripts/build-windows.sh) and its tests under Wine add these.
windows_packages=(
    g++-mingw-w64-x86-64-posix m4 dpkg-dev # GMP, MPFR and Qt from Debian's sources
    libwine-dev # the tablet headers that Debian's Qt source leaves out
    nsis # the installer; wixl (above) makes the Windows Installer package
    python3-gi gir1.2-libmsi-1.0 # the release's MSI: the package code and time of the commit
    wine wine64 # Windows for the tests
    fonttools # the programs' font, cut to the characters they show
)

# The web build (scripts/build-web.sh) and its tests under node add these.
web_packages=(
    emscripten nodejs m4 dpkg-dev # MPFR and Qt from Debian's sources, and their tests
    chromium chromium-driver python3-selenium # the page in a browser
    webkit2gtk-driver firefox-esr npm # and in WebKit and Firefox (their driver from npm)
    fonttools # the programs' font, cut to the characters they show
)

# The Debian source package's checks (scripts/debian-check.sh) add these.
debian_packages=(
    mmdebstrap uidmap # clean chroots from Debian's archive, made and entered without root
    sbuild dpkg-dev # the build as Debian's builders make it
    lintian autopkgtest # the package's checks and its tests in a chroot
)

list=false
debian=false
for argument in "$@"; do
    case $argument in
    --list) list=true ;;
    --windows) packages+=("${windows_packages[@]}") ;;
    --web) packages+=("${web_packages[@]}") ;;
    --debian) packages+=("${debian_packages[@]}") && debian=true ;;
    *) echo "usage: install-deps.sh [--windows] [--web] [--debian] [--list]" >&2 && exit 2 ;;
    esac
done
if $list; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi

# What the installed packages provide counts as there: a Node.js from elsewhere brings npm.
provided=$(dpkg-query -W -f '${db:Status-Abbrev} ${Provides}\n' |
    awk '$1 == "ii" { $1 = ""; print }' | tr ',' '\n' | sed 's/ *(.*//; s/^ *//')
missing=()
for package in "${packages[@]}"; do
    dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed' ||
        grep -qx "$package" <<<"$provided" || missing+=("$package")
done
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# A chroot entered without root maps its users to subordinate ones of the user who enters it.
# Debian gives them to the users it adds, but not to root nor to system users: such a user gets
# 65536 past every range given so far.
user=$(id -un)
if $debian && ! grep -q "^$user:" /etc/subuid /etc/subgid 2>/dev/null; then
    first=$(cat /etc/subuid /etc/subgid 2>/dev/null |
        awk -F: 'BEGIN { next_free = 100000 } $2 + $3 > next_free { next_free = $2 + $3 } END { print next_free }')
    echo "Giving $user the subordinate user and group ids $first to $((first + 65535))" >&2
    "${sudo[@]}" usermod --add-subuids "$first-$((first + 65535))" \
        --add-subgids "$first-$((first + 65535))" "$user"
fi
