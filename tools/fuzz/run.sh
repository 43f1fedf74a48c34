#!/usr/bin/env bash
# Builds the fuzz targets (build.sh) and runs each for SECONDS, several at a time,
# from the seeds in tools/fuzz/seeds/<target>/ (the record reader's are compiled
# from tests/fixtures/vrk; the store's big hostile saves are made by store-seeds.sh)
# and the corpus each grows in build-fuzz/corpus/<target>/. Each input has 10 s and
# 2 GB. The store's target first runs its big hostile saves once each, whole (a minute
# each), then fuzzes with inputs up to past the size a save may have.
# Prints one line per target; exits non-zero when a target crashed, keeping the
# input in build-fuzz/crashes/<target>/ and the run's log beside it.
#
# Usage: run.sh [SECONDS] [TARGET...]
#   run.sh 20                 every target briefly (CI)
#   run.sh 3600 fuzz_png      one target for an hour
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
secs="${1:-60}"
shift || true
out="$root/build-fuzz"
bash "$root/tools/fuzz/build.sh"

mkdir -p "$out/seeds/fuzz_vrk"
for f in "$root"/tests/fixtures/vrk/*.json; do
  "$out/vrkc" "$f" "$out/seeds/fuzz_vrk/$(basename "$f" .json).seed"
done

bash "$root/tools/fuzz/store-seeds.sh" "$out/seeds/fuzz_store" "$out/colliding-keys"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find "$root/tools/fuzz" -name 'fuzz_*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
fi
# Half the machine: each target is one process.
slots=$(( $(nproc) / 2 ))
[ "$slots" -ge 1 ] || slots=1

run_one() {  # target
  local t=$1 seeds=("$root/tools/fuzz/seeds/$1") extra=()
  [ "$t" = fuzz_vrk ] && seeds=("$out/seeds/fuzz_vrk")
  mkdir -p "$out/corpus/$t" "$out/crashes/$t"
  : >"$out/crashes/$t/log.txt"
  local code=0
  if [ "$t" = fuzz_store ]; then
    seeds+=("$out/seeds/fuzz_store/seeds")
    extra=(-max_len=$((18 << 20)))
    # Each whole save goes through the codec and then the game's load path: a minute each.
    ASAN_OPTIONS=detect_leaks=1 "$out/$t" -rss_limit_mb=2048 -timeout=60 -artifact_prefix="$out/crashes/$t/" \
      "$out/seeds/fuzz_store/whole"/* >>"$out/crashes/$t/log.txt" 2>&1 || code=$?
  fi
  if [ "$code" -eq 0 ]; then
    ASAN_OPTIONS=detect_leaks=1 "$out/$t" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 "${extra[@]}" \
      -print_final_stats=1 -artifact_prefix="$out/crashes/$t/" "$out/corpus/$t" "${seeds[@]}" \
      >>"$out/crashes/$t/log.txt" 2>&1 || code=$?
  fi
  echo "$code" >"$out/crashes/$t/exit"
}

running=0
for t in "${targets[@]}"; do
  [ -x "$out/$t" ] || { echo "fuzz: no target $t" >&2; exit 2; }
  if [ "$running" -ge "$slots" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$t" &
  running=$((running + 1))
done
wait

failed=0
for t in "${targets[@]}"; do
  code=$(cat "$out/crashes/$t/exit")
  log="$out/crashes/$t/log.txt"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
  corpus=$(find "$out/corpus/$t" -type f | wc -l)
  if [ "$code" -eq 0 ]; then
    printf 'fuzz: %-14s %10s runs in %ss, corpus %s, peak %s MB, nothing found\n' "$t" "${runs:-?}" "$secs" "$corpus" "${rss:-?}"
  else
    failed=1
    printf 'fuzz: %-14s FOUND A FAULT (exit %s) after %s runs; see %s\n' "$t" "$code" "${runs:-?}" "$log"
    grep -m 1 -E "ERROR|runtime error|SUMMARY" "$log" || true
  fi
done
exit "$failed"
