#!/usr/bin/env bash
# Builds the desktop host in build/run, starts the stand-in game server
# (devserver/) on free ports, runs the host against it and stops the server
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

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-run-XXXXXX")
port_file="$run_dir/ports.json"
# Kept between runs, so the server's keys and certificates are made once.
state_dir="$build/devserver-state"
server_log="$build/devserver.log"
server_pid=

stop_server() {
  local status=$?
  trap - EXIT INT TERM
  exec 3>&- || true
  if [[ -n "$server_pid" ]]; then
    kill -TERM "$server_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$run_dir"
  exit "$status"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The server reads its standard input from a pipe that only this script
# writes to: should the script die without its trap (SIGKILL), the pipe
# closes and the server stops by itself.
mkfifo "$run_dir/stdin"
node "$root/devserver/server.js" --free-ports --port-file "$port_file" --state-dir "$state_dir" \
  --stdin watch <"$run_dir/stdin" >"$server_log" 2>&1 &
server_pid=$!
exec 3>"$run_dir/stdin"

# The first start on a fresh state directory makes keys and certificates.
for _ in $(seq 600); do
  [[ -s "$port_file" ]] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "run.sh: the stand-in server did not start; its log ($server_log):" >&2
    cat "$server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s "$port_file" ]]; then
  echo "run.sh: the stand-in server wrote no port file within 60 s; its log ($server_log):" >&2
  cat "$server_log" >&2
  exit 1
fi
echo "run.sh: stand-in server running (pid $server_pid, log $server_log)"

"$host" --port-file="$port_file" "$@" 3>&-
