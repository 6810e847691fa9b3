#!/usr/bin/env bash
# Every C and C++ source file of the repository in the house style (.clang-format).
# Exit status 1 names the files that differ.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
else
  mapfile -t files < <(find . -name build\* -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print)
fi
# One run over every file; each warning begins with the file's name.
mapfile -t bad < <(clang-format --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' | sort -u)
if ((${#bad[@]})); then
  printf 'not in the house style (clang-format -i to mend):\n' >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "${#files[@]} source files in the house style"
