#!/usr/bin/env bash
# Searches the level checker's routes again (tests/levelcheck/routes.txt) for the levels
# named, or for every level: builds the route search in build/ and runs it, several
# levels at once. The levels' old routes are replaced; the others are kept.
#   tools/level-routes.sh [--budget STEPS] [--seed S] [scene ...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -gz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-gz" >/dev/null
fi
cmake --build build --target level_search skv_assets
jobs=$(( $(nproc) > 2 ? $(nproc) - 2 : 1 ))
exec build/tests/levelcheck/search/level_search --jobs "$jobs" "$@"
