#!/usr/bin/env bash
# Builds the default preset and runs every benchmark program (build/benchmarks/bench_*).
# Arguments go to each program, e.g. bench/run.sh --benchmark_filter=Wand
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/build.sh" default
shopt -s nullglob
for program in "$root"/build/benchmarks/bench_*; do
  [[ -x $program ]] || continue
  echo "== $(basename "$program")"
  "$program" "$@"
done
