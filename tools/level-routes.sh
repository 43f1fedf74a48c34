#!/usr/bin/env bash
# Searches the level checker's routes again (tests/levelcheck/routes.txt) for the levels
# named, or for every level: builds the route search in build/ and runs it, several
# levels at once. The levels' old routes are replaced (with --game-seed G, only those
# for the game seeded G); the others are kept. What the routes meet is added to the
# checker's baseline (tests/levelcheck/baseline.txt), which never loses a goal.
#   tools/level-routes.sh [--jobs N] [--budget STEPS] [--seed S] [--game-seed G] [scene ...]
#   tools/level-routes.sh --baseline [scene ...]   the stored routes' findings only
#   tools/level-routes.sh --prune [scene ...]      only takes off the routes that prove
#                                                  nothing the others do not (every
#                                                  search does so for what it writes)
#   tools/level-routes.sh --meet [scene ...]       keeps the routes, adds routes for the
#                                                  trap pieces they leave unmet but the
#                                                  excepted ones, and says which those are
#   tools/level-routes.sh --aim "SCENE GOAL TYPE X Y"     the same for that piece alone,
#                                                  excepted or not (as exceptions.txt names it)
#   tools/level-routes.sh --aim-excepted [scene ...]      the same for every excepted piece,
#                                                  noting the figures their exceptions give
# build/tests/levelcheck/search/level_search --help says what each mode writes.
# --write FILE and --write-baseline FILE write the routes and the baseline there in
# place of the checkout's. --jobs defaults to two fewer than the cores; on a shared
# machine give fewer.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -gz -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="-gz" >/dev/null
fi
cmake --build build --target level_search skv_assets
jobs=$(( $(nproc) > 2 ? $(nproc) - 2 : 1 ))
exec build/tests/levelcheck/search/level_search --jobs "$jobs" "$@"
