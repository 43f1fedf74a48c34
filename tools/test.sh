#!/usr/bin/env bash
# Sets up, builds and runs every test, in the normal build and in the
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

# The wall time of each phase, printed at the end (also after a failure) as one
# table and as one line for log searches.
phase_names=() phase_secs=() phase_now="" phase_start=0 run_start=$SECONDS
phase() {  # name: ends the phase under way, starts this one
  if [ -n "$phase_now" ]; then
    phase_names+=("$phase_now")
    phase_secs+=($((SECONDS - phase_start)))
  fi
  phase_now="$1" phase_start=$SECONDS
  [ -z "$1" ] || echo "== $1"
}
phase_report() {  # [exit code]
  local code=${1:-$?} failed="$phase_now" i line="phase times (s):"
  phase ""
  echo "== phase times (wall)"
  for i in "${!phase_names[@]}"; do
    printf '%-17s %6d s%s\n' "${phase_names[$i]}" "${phase_secs[$i]}" \
      "$([ "$code" -ne 0 ] && [ "${phase_names[$i]}" = "$failed" ] && echo '  (failed)')"
    line+=" ${phase_names[$i]// /_}=${phase_secs[$i]}"
  done
  printf '%-17s %6d s\n' total $((SECONDS - run_start))
  echo "$line total=$((SECONDS - run_start))"
}
trap phase_report EXIT

phase setup
bash tools/setup.sh
jobs=$(nproc)
# The builds of a run take about NEED_GB; a full disk fails a link far into the run
# with a message that names no cause, so say it here.
need_gb=6
free_gb=$(df -Pk . | awk 'NR == 2 { print int($4 / 1048576) }')
if [ "$free_gb" -lt "$need_gb" ]; then
  echo "test: warning: $free_gb GB free here; the builds need about $need_gb GB" >&2
fi
# Single-threaded software GL: the tests run many programs at once anyway, and
# LeakSanitizer's exit scan can crash while llvmpipe's worker threads wind down.
export LP_NUM_THREADS=0
# Window and GL tests run on an X server of the run's own, of one stated size,
# whatever display the user has: no test window opens on the user's desktop, and no
# result depends on its size, its panels or its window manager. Nor do they talk to a
# session bus (SDL's video asks one for the screen saver and input methods): where
# there is none, libdbus keeps what its attempt allocated to the end, a leak the
# sanitizer build then looks up in the debug lines of every library, half a second a
# program.
test_screen=1920x1080x24
# ctest starts the longest tests first by its record of their times, which a fresh
# build has not made yet: the times of tools/test-costs.txt stand in for it, so that
# the level checks, the longest, do not start last and hold the stage after the rest.
test_costs=$PWD/tools/test-costs.py
run_ctest() {  # in the build folder
  python3 "$test_costs" seed .
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY DBUS_SESSION_BUS_ADDRESS=disabled: xvfb-run -a -s "-screen 0 $test_screen" ctest "$@"
}

# The layout of the lines changed since the branch left main.
phase "layout check"
if base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null); then
  bash tools/format-check.sh "$base"
else
  echo "format: no main branch here to compare with; layout not checked"
fi

# The normal build is the run command's too (tools/normal-build.sh), so that neither
# builds again what the other built.
phase "normal build"
. tools/normal-build.sh
normal_build
phase "normal tests"
(cd build && run_ctest -j "$jobs" --output-on-failure --no-tests=error)

phase "sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -gz" -DCMAKE_EXE_LINKER_FLAGS="-gz" -DCMAKE_SHARED_LINKER_FLAGS="-gz" \
  -DSKV_SANITIZE=ON -DSKV_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-asan -j "$jobs"
phase "sanitizer tests"
# The fuzz targets of every parser that reads outside input (their own small clang
# build, each run briefly, several at once; tools/fuzz/run.sh runs longer) build and
# run beside the sanitizer tests: they are seven processes, and the tests leave cores
# idle in their last minutes. Their report follows the tests'.
mkdir -p build-fuzz
fuzz_log=build-fuzz/run.log fuzz_start=$SECONDS
SKV_WERROR=1 setsid bash tools/fuzz/run.sh 45 >"$fuzz_log" 2>&1 &
fuzz_pid=$!
# A run that fails before the fuzzers end does not leave them running.
trap 'code=$?; [ -z "${fuzz_pid:-}" ] || kill -- -"$fuzz_pid" 2>/dev/null || true; phase_report "$code"' EXIT
# intercept_tls_get_addr=0: this toolchain's leak scan guesses the extent of a dynamic
# TLS block from a header that only glibc 2.19 to 2.24 wrote before it. Here the block
# (libLLVM's, which Mesa's software GL loads) is a plain heap block, so whenever it
# lands 16 bytes past a page the guess reads the allocator's own chunk header as a
# range, and the scan's tracer faults on it at exit ("Tracer caught signal 11",
# about 1 run in 12 of a GL test). The blocks are found all the same: they are heap
# blocks that the thread's static TLS points to.
asan_ctest() {
  (cd build-asan && ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
     LSAN_OPTIONS="suppressions=$PWD/../tests/lsan.supp" \
     run_ctest -j "$jobs" --output-on-failure --no-tests=error "$@")
}
# Should the tracer crash all the same, after every test of a program passed, that
# test, and only that test, runs again, up to three times: a failed assertion, a
# timeout, a crash of its own or a leak fails the run the first time, and a test whose
# leak scan never ran is named.
rm -f build-asan/sanitizer-tests.xml
if ! asan_ctest --output-junit sanitizer-tests.xml; then
  report=build-asan/sanitizer-tests.xml
  for try in 1 2 3; do
    again=$(python3 tools/tracer-crashes.py "$report")
    echo "sanitizer tests: the leak tracer crashed after passing tests; again ($try of 3): $again"
    report=build-asan/sanitizer-again.xml
    rm -f "$report"
    asan_ctest -R "$again" --output-junit sanitizer-again.xml && { report=""; break; }
  done
  if [ -n "$report" ]; then
    unchecked=$(python3 tools/tracer-crashes.py --names "$report")
    echo "sanitizer tests: leaks not checked, the leak tracer crashed in every run of: $unchecked" >&2
  fi
fi

phase fuzzing
fuzz_code=0
wait "$fuzz_pid" || fuzz_code=$?
fuzz_pid=""
cat "$fuzz_log"
echo "fuzzing: $((SECONDS - fuzz_start)) s from its start beside the sanitizer tests"
exit "$fuzz_code"
