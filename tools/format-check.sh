#!/usr/bin/env bash
# Checks that the C++ lines changed since BASE are laid out as .clang-format says;
# lines nobody touched are not checked. Prints the changes clang-format wants and
# fails when there are any; with --fix, makes them instead.
#
# Usage: format-check.sh [--fix] [--any-indent] [BASE]
#   BASE defaults to the merge base of HEAD and main (or origin/main); the working
#   tree is compared with it, so uncommitted changes count too.
#   --any-indent lets a changed line keep the indentation of the file it sits in:
#   until the code has had its one-time layout, some files indent by four. With
#   --fix, a change that is more than indentation is made with clang-format's
#   indentation of two; lay such lines out by hand in a file that indents by four.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=""
anyIndent=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1 ;;
    --any-indent) anyIndent=1 ;;
    *) break ;;
  esac
  shift
done
base="${1:-}"
if [ -z "$base" ]; then
  if ! base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null); then
    echo "format: no main branch to compare with; give a base commit" >&2
    exit 2
  fi
fi
# Renames are followed, so a moved file counts only with the lines it changed.
changes=$(git diff -U0 -M --no-color --diff-filter=AMR "$base" -- '*.h' '*.cpp')
wanted=$(printf '%s\n' "$changes" | clang-format-diff -p1)
if [ -n "$anyIndent" ] && [ -n "$wanted" ]; then
  # Drops the hunks that only move lines left or right.
  wanted=$(printf '%s\n' "$wanted" | python3 -c '
import sys
out, head, hunk = [], [], []
def flush():
    old = [l[1:].lstrip() for l in hunk if l.startswith("-")]
    new = [l[1:].lstrip() for l in hunk if l.startswith("+")]
    if hunk and old != new:
        out.extend(head)
        head.clear()
        out.extend(hunk)
    hunk.clear()
for line in sys.stdin.read().splitlines():
    if line.startswith("--- ") or line.startswith("+++ "):
        flush()
        if line.startswith("--- "):
            head.clear()
        head.append(line)
    elif line.startswith("@@"):
        flush()
        hunk.append(line)
    else:
        hunk.append(line)
flush()
print("\n".join(out))
')
fi
if [ -n "$fix" ]; then
  [ -z "$wanted" ] || printf '%s\n' "$wanted" | patch -s -p0
  exit 0
fi
if [ -n "$wanted" ]; then
  printf '%s\n' "$wanted"
  echo "format: the lines above changed since $(git rev-parse --short "$base") are not laid out as .clang-format" \
    "says; tools/format-check.sh --fix lays them out" >&2
  exit 1
fi
echo "format: the changes since $(git rev-parse --short "$base") are laid out as .clang-format says"
