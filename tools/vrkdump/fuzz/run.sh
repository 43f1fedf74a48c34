#!/usr/bin/env bash
# Builds the record reader's fuzz target with clang (a small build of its own) and
# runs it for a bounded time from the round-trip fixtures. Usage: run.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
secs="${1:-60}"
out="$root/build-fuzz"
mkdir -p "$out/corpus" "$out/seeds"
dirs=()
for d in src/vrk src/zorbyne/io/vrk src/runtime; do [ -d "$root/$d" ] && dirs+=("$root/$d"); done
srcs=$(find "${dirs[@]}" -name '*.cpp' | sort)
flags=(-std=c++20 -g -O1 -I"$root/src" -ffp-contract=off -Wall -Wextra)
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  $srcs "$root/tools/vrkdump/fuzz/fuzz_vrk.cpp" -o "$out/fuzz_vrk"
clang++ "${flags[@]}" $srcs "$root/tools/vrkc/vrkc.cpp" -o "$out/vrkc"
for f in "$root"/tests/fixtures/vrk/*.json; do
  name=$(basename "$f" .json)
  "$out/vrkc" "$f" "$out/seeds/$name.seed"
done
ASAN_OPTIONS=detect_leaks=1 "$out/fuzz_vrk" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 "$out/corpus" "$out/seeds"
