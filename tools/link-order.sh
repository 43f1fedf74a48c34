#!/usr/bin/env bash
# Lists the game's functions that its runs execute into cmake/skarnveil.order, which
# the Release link lays out together (src/app/CMakeLists.txt): what it keeps resident
# of its code shrinks to the pages those functions fill. The runs go from the start
# through the start-up scene into the first level: in a window and full screen, each on
# a virtual X server of its own with openbox (Xvfb -noreset, 1920 x 1080), keys pressed
# there, so that the window system's side of the platform is listed too; and on SDL's
# offscreen driver, windowed and headless with a screenshot, as the tests run it.
#
# One command:
#
#   tools/link-order.sh               # in the source folder's Release build folder build-rel
#   tools/link-order.sh FOLDER        # in that Release build folder
#
# It configures the folder for Release where it is not yet (one of another build type
# is refused), builds the game and its content there, runs it under valgrind's
# callgrind (the four runs side by side, some 12 minutes on top of the build), writes
# the list and links the program again with it.
# Needs valgrind, Xvfb, openbox, xdotool, xev, xwininfo and xprop (tools/setup.sh installs
# them).
# Run it again once functions are added: a list gone stale still links, and the
# functions it misses are laid out after it.
set -euo pipefail
# The folder named from where the command was given, the default in the source folder.
build=$(realpath -m "${1:-$(dirname "$0")/../build-rel}")
cd "$(dirname "$0")/.."
if [ -f "$build/CMakeCache.txt" ]; then
  type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  if [ "$type" != Release ]; then
    echo "link-order: $build is a $type build; the order is used by a Release one" >&2
    exit 2
  fi
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target skarnveil skv_assets
program=$(realpath "$build/src/app/skarnveil")
out=$(realpath cmake)/skarnveil.order
work=$(mktemp -d)
started=()  # the X servers and window managers, ended with the script
finish() {
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

# The game under callgrind in the build folder, its data in a folder of the run's own
# (with the run's save, where it has one); it takes the shell it runs in.
profiled() {  # name, environment words..., -- game arguments...
  local name=$1
  shift
  local env=()
  while [ "$1" != -- ]; do
    env+=("$1")
    shift
  done
  shift
  mkdir -p "$work/data-$name"
  [ -f "$work/save-$name.json" ] && cp "$work/save-$name.json" "$work/data-$name/mySave.json"
  cd "$build"
  exec env -u WAYLAND_DISPLAY -u XAUTHORITY DBUS_SESSION_BUS_ADDRESS=disabled: SDL_AUDIODRIVER=dummy \
    SKARNVEIL_DATA_DIR="$work/data-$name" "${env[@]}" \
    valgrind --tool=callgrind --demangle=no --dump-instr=no --callgrind-out-file="$work/$name.out" \
    "$program" "$@" >"$work/$name.log" 2>&1
}

# Xvfb on a display number it picks itself, then openbox, ready once it frames a
# window: one shown while it starts can stay unframed until some other event comes
# to it, so a root property is changed now and then meanwhile. Its name in $display.
start_x() {
  local number=$work/number-${#started[@]}
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$number" >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 200); do
    grep -q . "$number" 2>/dev/null && break
    sleep 0.05
  done
  display=:$(head -n1 "$number")
  local home=$work/wm${display#:}
  mkdir -p "$home"
  DISPLAY=$display XDG_CONFIG_HOME="$home" HOME="$home" openbox >/dev/null 2>&1 &
  started+=($!)
  DISPLAY=$display xev -name skv-link-order-probe >/dev/null 2>&1 &
  local probe=$! root framed=
  root=$(DISPLAY=$display xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')
  for i in $(seq 200); do
    local w parent
    w=$(DISPLAY=$display xdotool search --name '^skv-link-order-probe$' 2>/dev/null | head -n1) || true
    if [ -n "$w" ]; then
      parent=$(DISPLAY=$display xwininfo -children -id "$w" | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
      if [ -n "$parent" ] && [ "$((parent))" != "$((root))" ]; then
        framed=1
        break
      fi
    fi
    [ $((i % 10)) = 0 ] && DISPLAY=$display xprop -root -f SKV_WAKE 8c -set SKV_WAKE 0
    sleep 0.05
  done
  kill "$probe"
  wait "$probe" 2>/dev/null || true
  if [ -z "$framed" ]; then
    echo "link-order: openbox did not take the screen of $display" >&2
    exit 1
  fi
}

# A run and its end, failed when the game fails. On an X display, keys are pressed in
# its window once it shows (the keyboard's layout is read at the first key), an arrow
# held a while.
run() {  # name, offscreen | an X display, game arguments...
  local name=$1 where=$2
  shift 2
  if [ "$where" = offscreen ]; then
    (profiled "$name" SDL_VIDEODRIVER=offscreen -- "$@") &
  else
    (profiled "$name" DISPLAY="$where" SDL_VIDEODRIVER=x11 -- "$@") &
  fi
  local game=$!
  if [ "$where" != offscreen ] && DISPLAY=$where timeout 900 xdotool search --sync --onlyvisible --pid "$game" >/dev/null; then
    DISPLAY=$where xdotool key --delay 300 d a Right 2>/dev/null || true
    DISPLAY=$where xdotool keydown Right sleep 3 keyup Right 2>/dev/null || true
  fi
  if ! wait "$game"; then
    echo "link-order: the run $name failed; what it wrote:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
}

# The runs side by side (callgrind runs a game on one core), the two on X on servers
# of their own, where each window has the keyboard.
start_x
window_display=$display
start_x
full_display=$display
echo '{"format": "skarnveil-store", "version": 1, "data": {"Fullscreen": false}}' >"$work/save-x-window.json"
runs=()
run x-window "$window_display" --frames 120 &
runs+=($!)
run x-full "$full_display" --frames 120 &
runs+=($!)
run windowed offscreen --frames 60 &
runs+=($!)
run headless offscreen --frames 60 --headless --screenshot "$work/shot.png" &
runs+=($!)
failed=
for r in "${runs[@]}"; do wait "$r" || failed=1; done
[ -z "$failed" ] || exit 1

python3 - "$program" "$out" "$work"/{x-window,x-full,windowed,headless}.out <<'PY'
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
# The program laid out by the new list.
cmake --build "$build" --target skarnveil
