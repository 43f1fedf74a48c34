#!/usr/bin/env bash
# Sets up, builds and runs every test, in the normal build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
# Single-threaded software GL: the tests run many programs at once anyway, and
# LeakSanitizer's exit scan can crash while llvmpipe's worker threads wind down.
export LP_NUM_THREADS=0
# Window and GL tests need an X server; without a display, run under Xvfb.
run_ctest() {
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1920x1080x24" ctest "$@"
  else
    ctest "$@"
  fi
}

# The layout of the lines changed since the branch left main.
if base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null); then
  bash tools/format-check.sh "$base"
else
  echo "format: no main branch here to compare with; layout not checked"
fi

# A warning fails the CI builds, as it would fail a review.
# Line tables only: full debug info costs build time and CI never debugs.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build -j "$jobs"
echo "== tests: normal build"
(cd build && run_ctest -j "$jobs" --output-on-failure --no-tests=error)

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1" \
  -DSKV_SANITIZE=ON -DSKV_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
echo "== tests: sanitizer build"
# On this machine's kernel the leak scan's own tracer now and then crashes at a
# program's exit ("Tracer caught signal 11") after every test of it passed; a test
# whose program failed is run once more, so only a repeated failure counts.
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
   run_ctest -j "$jobs" --output-on-failure --no-tests=error --repeat until-pass:2)

# The fuzz targets of every parser that reads outside input: their own small
# clang build, each run briefly, several at once (tools/fuzz/run.sh runs longer).
echo "== fuzz"
SKV_WERROR=1 bash tools/fuzz/run.sh 45
