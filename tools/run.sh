#!/usr/bin/env bash
# Builds the desktop host in build/run and runs it; arguments go to the host
# (see `tools/run.sh --help`).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/run"

"$root/tools/install-deps.sh"
"$root/tools/node-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target velmora_host >/dev/null
exec "$build/app/velmora_host" "$@"
