#!/usr/bin/env bash
# Writes the hostile saves of the store's fuzz target: too big to keep in the
# repository, so made here each run. Each stands for a way a save file has hurt the
# game: many keys, up to as many as a save of the bound holds, each of a number or an
# empty map (time: a walk that drops them one at a time takes the square of their
# count), big lists and a million small maps (memory), a file past the
# size a save may have (StoreCodec::kMaxBytes, 8 MiB), one too large to write back laid
# out, one value that cannot be read in an otherwise good save, and keys chosen to
# collide under std::hash (time: a table placed by that hash walks all of those before
# for each key), as many as a save may hold and a few thousand, and a name given again
# a million times deep in a nest (time: its place written out at each). The big ones go to
# FOLDER/whole, each to be run once as it is (as seeds they would slow the fuzzing a
# hundredfold); the small ones to FOLDER/seeds.
#
# Usage: store-seeds.sh FOLDER COLLIDING_KEYS (the program that prints such keys)
set -euo pipefail
colliding_keys=$2
rm -rf "$1/whole" "$1/seeds"
mkdir -p "$1/whole" "$1/seeds"
out="$1/whole"
head='{"format":"skarnveil-store","version":1,"data":'

# A save whose data record is a map of N keys "<name><i>", each to VALUE, or to i when
# VALUE is empty.
keys() {  # n file [name value]
  { printf '%s{' "$head"
    awk -v n="$1" -v k="${3:-k}" -v v="${4:-}" \
      'BEGIN { for (i = 0; i < n; i++) printf "%s\"%s%d\":%s", (i ? "," : ""), k, i, (v == "" ? i : v) }'
    printf '}}'; } >"$out/$2"
}
# A save whose data record is a map of the first colliding keys, each to 1, as many as
# fit in SIZE bytes.
colliding() {  # size file
  { printf '%s{' "$head"
    "$colliding_keys" "$(($1 / 8))" | awk -v room="$(($1 - ${#head} - 3))" \
      '{ entry = length($0) + 4 + (NR > 1); if (full || used + entry > room) { full = 1; next }
         used += entry; printf "%s\"%s\":1", (NR > 1 ? "," : ""), $0 }'
    printf '}}'; } >"$out/$2"
}
# A save whose data record holds N maps nested under keys of 40 bytes, the innermost
# holding "a" given COUNT times.
repeats() {  # n count file
  { printf '%s' "$head"; awk -v n="$1" -v c="$2" 'BEGIN { k = sprintf("%040d", 0)
      for (i = 0; i < n; i++) printf "{\"%s\":", k
      printf "{"; for (i = 0; i < c; i++) printf "%s\"a\":1", (i ? "," : ""); printf "}"
      for (i = 0; i < n; i++) printf "}" }'
    printf '}'; } >"$out/$3"
}
# A save whose data record holds a value nested in N lists.
nested() {  # n file
  { printf '%s{"a":1,"b":' "$head"; head -c "$1" /dev/zero | tr '\0' '['; head -c "$1" /dev/zero | tr '\0' ']'
    printf '}}'; } >"$out/$2"
}
# A save whose data record holds one list of N copies of PIECE.
list() {  # n piece file
  { printf '%s{"l":[' "$head"; awk -v n="$1" -v p="$2" 'BEGIN { for (i = 0; i < n; i++) printf "%s%s", (i ? "," : ""), p }'
    printf ']}}'; } >"$out/$3"
}

keys 40000 keys-40000.json                          # 0.6 MB: seconds per load with a key search per key
keys 506000 keys-of-numbers-under-bound.json        # 8 MB, just under the bound: the most keys of numbers
keys 653000 keys-of-empty-maps-under-bound.json k '{}'  # 8 MB: the most keys of maps
keys 430000 flags-of-numbers.json World_ 0          # 7 MB: as many of the game's flags, none a flag
list 130000 '{"a":1}' small-maps-1MiB.json
list 1040000 '{"a":1}' small-maps-under-bound.json # 8 MB, just under the bound: the decoder's memory per byte
list 1000000 '1e5' numbers-shortened.json         # 4 MB laid out with tabs past the bound, written back without
list 520000 1 numbers-1MiB.json
list 2200000 '{"a":1}' small-maps-past-bound.json   # 17 MB: refused unread
nested 1000000 nested-a-million-deep.json
colliding $((8 << 20)) colliding-keys-under-bound.json  # 770,000 keys, 8 MB
repeats 250 1390000 repeats-in-a-nest.json                # 8 MB: each repeat's place told
out="$1/seeds"
printf '%s{"a":1,"b":1e999,"c":[2]}}' "$head" >"$out/number-out-of-range.json"
printf '%s{"a":1,"b":"caf\xe9","c":[2]}}' "$head" >"$out/text-not-utf8.json"
printf '%s{"a":1,"b":{"$float":"nope"},"c":[2]}}' "$head" >"$out/bad-special-number.json"
printf '%s{"a":1,"$b":2,"c":[2]}}' "$head" >"$out/reserved-key.json"
nested 3000 nested-too-deep.json
colliding 40000 colliding-keys-40KB.json
