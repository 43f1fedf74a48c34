#!/usr/bin/env bash
# Builds the record reader's fuzz target with clang (a small build of its own) and
# runs it for a bounded time from the round-trip fixtures. Usage: run.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
secs="${1:-60}"
out="$root/build-fuzz"
mkdir -p "$out/corpus" "$out/seeds" "$out/obj-fuzz" "$out/obj-plain"
dirs=()
for d in src/vrk src/zorbyne/io/vrk src/runtime; do [ -d "$root/$d" ] && dirs+=("$root/$d"); done
flags="-std=c++20 -g -O1 -I$root/src -ffp-contract=off -Wall -Wextra"
fuzzflags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

# One object per source, compiled in parallel; a source is rebuilt only when newer.
compile() {  # objdir extra-flags source...
  local objdir=$1 extra=$2
  shift 2
  printf '%s\n' "$@" | xargs -P "$(nproc)" -I{} sh -c '
    src={}; obj="'"$objdir"'/$(echo "$src" | tr / _).o"
    [ "$obj" -nt "$src" ] || clang++ '"$flags $extra"' -c "$src" -o "$obj"'
}
mapfile -t srcs < <(find "${dirs[@]}" -name '*.cpp' | sort)
compile "$out/obj-fuzz" "$fuzzflags" "${srcs[@]}" "$root/tools/vrkdump/fuzz/fuzz_vrk.cpp"
compile "$out/obj-plain" "" "${srcs[@]}" "$root/tools/vrkc/vrkc.cpp"
clang++ -fsanitize=fuzzer,address,undefined "$out"/obj-fuzz/*.o -o "$out/fuzz_vrk"
clang++ "$out"/obj-plain/*.o -o "$out/vrkc"

for f in "$root"/tests/fixtures/vrk/*.json; do
  name=$(basename "$f" .json)
  "$out/vrkc" "$f" "$out/seeds/$name.seed"
done
ASAN_OPTIONS=detect_leaks=1 "$out/fuzz_vrk" -max_total_time="$secs" -rss_limit_mb=2048 -timeout=10 \
  -print_final_stats=1 "$out/corpus" "$out/seeds"
