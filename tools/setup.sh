#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and quiet:
# packages already present are skipped, so a second run costs a dpkg query.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build mold lld pkg-config git python3
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing (clang build of its own)
  clang libclang-rt-14-dev
  # layout of changed lines (tools/format-check.sh)
  clang-format
  # data formats
  nlohmann-json3-dev libpugixml-dev libpng-dev libvorbis-dev libogg-dev zlib1g-dev
  # command line
  libcli11-dev
  # glyphs beyond the pixel font (CJK and accented letters of the menus)
  unifont
  # platform: window, GL, audio, network
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev libgl-dev
  libcurl4-openssl-dev
  # headless display for screenshot tests and the run command without a screen, with the
  # X core fonts that SDL's error box draws with (without them no box opens)
  xvfb xauth xfonts-base
  # the ways out of the program in a window: a window manager for its close button, and
  # the X server's own pointer (XTest) for the tests' clicks
  openbox libx11-dev libxtst-dev
  # a second window manager, which frames, places and switches the game's window its own way
  fluxbox
  # the keyboard layouts the tests give the X server (setxkbmap)
  x11-xkb-utils
  # the release link's function order (tools/link-order.sh): the game under callgrind, and
  # the X clients that wait for its window and press its keys
  valgrind xdotool x11-utils
  # a second 2D physics engine, only as the speed yardstick of bench/bench_physics_world
  libchipmunk-dev
  # the program run by the tests with a mount namespace of its own (unshare, mount), with
  # a player's file rights (setpriv), beside a lock another program holds (flock)
  util-linux mount
  # a FAT file system, as on a USB stick, mounted through FUSE for the tests of the
  # screenshot and the saves there
  fusefat dosfstools
)

# The names above are Debian 12's (bookworm): another release may name some otherwise
# (libclang-rt-14-dev is clang 14's), which apt then refuses by name.
release=$(. /etc/os-release 2>/dev/null && echo "${ID:-}${VERSION_ID:+ $VERSION_ID}")
if [ "$release" != "debian 12" ]; then
  echo "setup: the package names are Debian 12's (bookworm); this is ${release:-an unknown system}, where some may differ" >&2
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
