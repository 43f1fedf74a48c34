#!/usr/bin/env bash
# Lists the game's functions that a run executes (start-up, the start-up scene and
# the first level, windowed and headless with a screenshot) into cmake/skarnveil.order,
# which the release link lays out together. Run it from the source folder with a
# Release build folder: tools/link-order.sh build-rel. Needs valgrind.
# A list gone stale still links: functions it misses are laid out after it.
set -euo pipefail

build=${1:?usage: tools/link-order.sh BUILD_FOLDER}
program=$(realpath "$build/src/app/skarnveil")
out=$(realpath cmake)/skarnveil.order
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # name, arguments...
  local name=$1
  shift
  mkdir -p "$work/data-$name"
  (cd "$build" && SKARNVEIL_DATA_DIR="$work/data-$name" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/$name.out" \
    "$program" "$@" >"$work/$name.log" 2>&1)
}
run windowed --frames 60
run headless --frames 60 --headless --screenshot "$work/shot.png"

python3 - "$program" "$out" "$work/windowed.out" "$work/headless.out" <<'PY'
import re, sys
program, out, runs = sys.argv[1], sys.argv[2], sys.argv[3:]
names, seen = [], set()
line_re = re.compile(r'^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$')
for run in runs:
    objects, functions, current = {}, {}, None
    for line in open(run):
        m = line_re.match(line.rstrip('\n'))
        if not m:
            continue
        kind, key, name = m.groups()
        table = objects if kind.endswith('ob') else functions
        if name:
            table[key] = name
        if kind == 'ob':
            current = objects.get(key)
        elif kind == 'fn' and current == program:
            # callgrind marks a second function of the same name with 'N
            name = re.sub(r"'\d+$", '', functions[key])
            if not name.startswith('0x') and name not in seen:
                seen.add(name)
                names.append(name)
open(out, 'w').write('\n'.join(names) + '\n')
print(f'{len(names)} functions written to {out}')
PY
