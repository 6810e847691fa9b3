#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. Exit status is the tests'.
#   ./test.sh             release build, short fuzz runs, all tests; then the imaging and
#                         widgets tests once more on the pixel kernels' portable paths
#   ./test.sh --sanitize  the same tests under AddressSanitizer + UBSan
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
preset=default
[[ ${1:-} == --sanitize ]] && preset=sanitize
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$preset"
if [[ $preset == default ]]; then
  "$root/tests/fuzz/run.sh" --short
fi
cd "$root"
export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j"$(nproc)"
if [[ $preset == default ]]; then
  # The pixel kernels' portable paths, which a build with SSE2 never compiles.
  "$root/scripts/build.sh" portable
  for tests in zv_imaging_tests zv_imagingview_tests zv_widgets_tests; do
    "$root/build-portable/tests/$tests" --gtest_brief=1
  done
fi
