#!/usr/bin/env bash
# Installs what is missing, builds the program with its libraries and demo data (no tests or
# benchmarks: ./test.sh builds those), and starts ZEPRA Viewer on its bundled demo data.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/install-deps.sh"
program="$root/build/bin/ZepraViewer"
if [[ ! -x $program ]]; then
  echo "run.sh: building ZEPRA Viewer, its libraries and its demo data into build/bin (no tests)."
  echo "run.sh: the first build takes 5 to 16 minutes on 2 cores with an empty compiler cache (the more the machine is loaded, the longer), about a minute once an earlier clone has filled it."
else
  echo "run.sh: bringing build/bin up to date."
fi
"$root/scripts/build.sh" default program
cd "$root/build/bin"
exec "$program" "$@"
