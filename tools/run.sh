#!/usr/bin/env bash
# Builds the desktop host in build/run (with the application package's
# pictures and sounds), starts the stand-in game server (devserver/) on free
# ports, runs the host against it on the package and stops the server
# afterwards, also when the host fails or on Ctrl-C. Arguments go to the host
# (see `tools/run.sh --help`, which starts no server).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/run"

"$root/tools/install-deps.sh"
"$root/tools/node-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target velmora_host >/dev/null
host="$build/app/velmora_host"

for arg in "$@"; do
  if [[ "$arg" == --help || "$arg" == -h ]]; then
    exec "$host" "$@"
  fi
done

# Kept between runs, so the server's keys and certificates are made once.
exec "$root/tools/with-devserver.sh" --state-dir "$build/devserver-state" --log "$build/devserver.log" -- "$host" "$@"
