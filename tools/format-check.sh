#!/usr/bin/env bash
# Checks that the C++ lines changed since BASE are laid out as .clang-format says;
# lines nobody touched are not checked. Prints the changes clang-format wants and
# fails when there are any; with --fix, makes them instead.
#
# Usage: format-check.sh [--fix] [BASE]
#   BASE defaults to the merge base of HEAD and main (or origin/main); the working
#   tree is compared with it, so uncommitted changes count too.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fix) fix=1 ;;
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
