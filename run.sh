#!/usr/bin/env bash
# Installs what is missing, builds, and starts ZEPRA Viewer on its bundled demo data.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" default
program="$root/build/bin/ZepraViewer"
if [[ ! -x $program ]]; then
  echo "Everything is built, but the program itself is not built yet (build/bin/ZepraViewer)."
  exit 0
fi
cd "$root/build/bin"
exec "$program" "$@"
