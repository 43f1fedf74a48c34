#!/usr/bin/env bash
# Sets up, builds and runs the game on the content shipped in the repository.
# Without a display it runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
# The game reads manifest/ and assets/ from its working folder: the build's.
cd build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" src/app/skarnveil "$@"
fi
exec src/app/skarnveil "$@"
