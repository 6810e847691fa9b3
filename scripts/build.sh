#!/usr/bin/env bash
# Configures one configure preset (default: "default") and builds it, or only the build
# preset named second: scripts/build.sh default program.
# Objects come from the compiler cache when an earlier build left them; paths are taken
# relative to the clone, so a clone in another folder hits too.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
preset=${1:-default}
build=${2:-$preset}
cd "$root"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
cmake --preset "$preset" >/dev/null
cmake --build --preset "$build" -j"$(nproc)"
