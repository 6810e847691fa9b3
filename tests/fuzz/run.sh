#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a fixed number of executions,
# as many at a time as there are cores.
#   tests/fuzz/run.sh --short      a brief run of each (part of ./test.sh)
#   tests/fuzz/run.sh [RUNS]       RUNS executions each (default 1000000)
# Seeds: tests/fuzz/corpus/<name>/ if present; findings land in tests/fuzz/work/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
runs=1000000
[[ ${1:-} == --short ]] && runs=20000
[[ ${1:-} =~ ^[0-9]+$ ]] && runs=$1
"$root/scripts/build.sh" fuzz
shopt -s nullglob
fuzzers=("$root"/build-fuzz/fuzz/fuzz_*)
[[ ${#fuzzers[@]} -eq 0 ]] && exit 0

# One fuzzer: its line of result, and the end of its log when it failed.
fuzz_one() {
  local f=$1 name=${1##*/fuzz_}
  local work="$root/tests/fuzz/work/$name"
  mkdir -p "$work/corpus"
  local seeds=()
  [[ -d "$root/tests/fuzz/corpus/$name" ]] && seeds=("$root/tests/fuzz/corpus/$name")
  local start
  start=$(date +%s)
  if ASAN_OPTIONS=detect_leaks=0 "$f" -runs="$runs" -max_len=65536 -artifact_prefix="$work/" \
       "$work/corpus" "${seeds[@]}" >"$work/log.txt" 2>&1; then
    echo "fuzz $name: $runs runs in $(( $(date +%s) - start )) s"
  else
    { echo "fuzz $name: FAILED (see $work/log.txt)"; tail -n 30 "$work/log.txt"; } | flock "$root/tests/fuzz/work" cat
    return 1
  fi
}
export -f fuzz_one
export root runs
mkdir -p "$root/tests/fuzz/work"
printf '%s\0' "${fuzzers[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'fuzz_one "$1"' _
