#!/usr/bin/env bash
# Sets up, builds and runs the game on the content shipped in the repository.
# Without a display it runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
. tools/normal-build.sh
# The game and its content only: the tests and the benchmarks are the test command's.
normal_build skarnveil skv_assets
# The game reads manifest/ and assets/ from its working folder: the build's.
cd build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" src/app/skarnveil "$@"
fi
exec src/app/skarnveil "$@"
