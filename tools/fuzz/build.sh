#!/usr/bin/env bash
# Builds the libFuzzer targets (tools/fuzz/fuzz_*.cpp) with clang in a small build
# of their own, build-fuzz/: the parsing layers go into static libraries, so each
# target links only what its parser reaches. Objects are rebuilt only when their
# source is newer. Also builds a plain vrkc, which makes the record seeds, and the
# program that finds the keys of the store's colliding saves.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out/obj" "$out/obj-plain" "$out/lib"
# SKV_WERROR=1 (the CI run) turns warnings into errors.
flags="-std=c++20 -g1 -gz -O1 -I$root/src -ffp-contract=off -Wall -Wextra ${SKV_WERROR:+-Werror} $(pkg-config --cflags sdl2 epoxy libpng vorbisfile libcurl)"
fuzzflags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"

# One object per source, compiled in parallel; a source is rebuilt only when
# it or any header below src/ is newer than its object.
newest_header=$(find "$root/src" -name '*.h' -printf '%T@\n' | sort -n | tail -n 1)
compile() {  # objdir extra-flags source...
  local objdir=$1 extra=$2
  shift 2
  printf '%s\n' "$@" | xargs -P "$(nproc)" -I{} sh -c '
    src={}; obj="'"$objdir"'/$(echo "$src" | tr / _).o"
    if [ ! -e "$obj" ] || [ "$src" -nt "$obj" ] || \
       [ "$(stat -c %Y "$obj")" -lt "'"${newest_header%.*}"'" ]; then
      clang++ '"$flags $extra"' -c "$src" -o "$obj"
    fi'
}
# A static library of every source below the folders; `find` flags narrow it.
library() {  # name folder-or-file...
  local name=$1
  shift
  mapfile -t srcs < <(for p in "$@"; do
    if [ -d "$root/$p" ]; then find "$root/$p" -name '*.cpp'; else echo "$root/$p"; fi
  done | sort)
  compile "$out/obj" "$fuzzflags" "${srcs[@]}"
  local objs=()
  for s in "${srcs[@]}"; do objs+=("$out/obj/$(echo "$s" | tr / _).o"); done
  rm -f "$out/lib/$name.a"
  ar rcs "$out/lib/$name.a" "${objs[@]}"
}

library runtime src/runtime
library vrk src/vrk src/zorbyne/io/vrk
library platform src/platform
# Bitmap fonts: the .fnt reader and what it draws with, without the engine.
library fonts src/zorbyne/graphics/fonts src/zorbyne/window/ScaleMode.cpp
libs=("$out"/lib/{fonts,vrk,platform,runtime}.a)
syslibs="$(pkg-config --libs sdl2 epoxy libpng vorbisfile libcurl pugixml) -lz"

mapfile -t targets < <(find "$root/tools/fuzz" -name 'fuzz_*.cpp' | sort)
compile "$out/obj" "$fuzzflags" "${targets[@]}"
for t in "${targets[@]}"; do
  name=$(basename "$t" .cpp)
  obj="$out/obj/$(echo "$t" | tr / _).o"
  if [ ! -e "$out/$name" ] || [ "$obj" -nt "$out/$name" ] || [ -n "$(find "${libs[@]}" -newer "$out/$name")" ]; then
    clang++ -gz -fsanitize=fuzzer,address,undefined "$obj" -Wl,--start-group "${libs[@]}" -Wl,--end-group \
      $syslibs -o "$out/$name"
  fi
done

# The keys of the store's hostile saves that collide under std::hash.
[ -e "$out/colliding-keys" ] && [ "$out/colliding-keys" -nt "$root/tools/fuzz/colliding_keys.cpp" ] &&
  [ "$out/colliding-keys" -nt "$root/tests/support/measure/CollidingKeys.h" ] ||
  clang++ $flags -O2 -I"$root/tests" "$root/tools/fuzz/colliding_keys.cpp" -o "$out/colliding-keys"

mapfile -t plain < <(find "$root/src/vrk" "$root/src/zorbyne/io/vrk" "$root/src/runtime" -name '*.cpp' | sort)
compile "$out/obj-plain" "" "${plain[@]}" "$root/tools/vrkc/vrkc.cpp"
[ -e "$out/vrkc" ] && [ -z "$(find "$out/obj-plain" -newer "$out/vrkc")" ] ||
  clang++ "$out"/obj-plain/*.o -o "$out/vrkc"
