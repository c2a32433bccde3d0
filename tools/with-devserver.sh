#!/usr/bin/env bash
# Starts the stand-in game server (devserver/) on free ports, runs the command
# with VELMORA_PORT_FILE naming the server's port file, and stops the server
# afterwards, also when the command fails or on Ctrl-C. The command's status
# is the script's.
#
#   tools/with-devserver.sh [--state-dir DIR] [--keys-from DIR] [--log FILE] [--faults FILE] [--server-flag FLAG]... -- COMMAND ARGS...
#
# The state directory (keys and certificates, made on its first use) defaults
# to build/devserver-state; the server's log to STATE_DIR/../devserver.log.
# --keys-from copies the keys from a folder made once into a state directory
# that has none (road tests: one key-making for every road).
# --faults gives the server faults to start with (devserver/lib/faults.js);
# each --server-flag hands the server one more flag of its own, in one word
# ("--special-event=difficulty_multi").
# Under tools/netns-link.sh run (VELMORA_NETNS set) the server starts on the
# link's server side and the command on its client side, where the server's
# ports on 127.0.0.1 reach the server over the bad link; its control surface
# is on a Unix socket too ("control_socket" in the port file), off the link.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
state_dir="$root/build/devserver-state"
server_log=
faults=()
keys_from=()
server_flags=()
while (($#)); do
  case "$1" in
    --state-dir) state_dir=$2; shift 2 ;;
    --log) server_log=$2; shift 2 ;;
    --faults) faults=(--faults "$2"); shift 2 ;;
    --keys-from) keys_from=(--keys-from "$2"); shift 2 ;;
    --server-flag) server_flags+=("$2"); shift 2 ;;
    --) shift; break ;;
    *) echo "with-devserver.sh: unknown flag $1 (the command comes after --)" >&2; exit 2 ;;
  esac
done
if ((!$#)); then
  echo "with-devserver.sh: no command after --" >&2
  exit 2
fi
mkdir -p "$state_dir"
[[ -n "$server_log" ]] || server_log="$(dirname "$state_dir")/devserver.log"

run_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmora-run-XXXXXX")
port_file="$run_dir/ports.json"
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
server_side=()
client_side=()
control=()
if [[ -n "${VELMORA_NETNS:-}" ]]; then
  server_side=("$root/tools/netns-link.sh" server "$VELMORA_NETNS" --)
  client_side=("$root/tools/netns-link.sh" client "$VELMORA_NETNS" --)
  # The road's looks at the server's state go by a Unix socket, which no
  # network namespace holds: the link's delay is for the hosts.
  control=(--control-socket "$run_dir/control.sock")
fi
"${server_side[@]}" node "$root/devserver/server.js" --free-ports --port-file "$port_file" --state-dir "$state_dir" \
  "${keys_from[@]}" "${faults[@]}" "${server_flags[@]}" "${control[@]}" --stdin watch <"$run_dir/stdin" >"$server_log" 2>&1 &
server_pid=$!
exec 3>"$run_dir/stdin"

# The first start on a fresh state directory makes keys and certificates.
for _ in $(seq 600); do
  [[ -s "$port_file" ]] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "with-devserver.sh: the stand-in server did not start; its log ($server_log):" >&2
    cat "$server_log" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ ! -s "$port_file" ]]; then
  echo "with-devserver.sh: the stand-in server wrote no port file within 60 s; its log ($server_log):" >&2
  cat "$server_log" >&2
  exit 1
fi
if [[ -n "${VELMORA_NETNS:-}" ]]; then
  # Every port of the server's hosts (the API, the download host, their plain
  # HTTP twins and the real-time host) goes over the link.
  mapfile -t ports < <(node -e 'const i = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
    for (const p of new Set([i.api.port, i.api.http_port, i.download.port, i.download.http_port, i.realtime.port])) console.log(p);' "$port_file")
  "$root/tools/netns-link.sh" forward "$VELMORA_NETNS" "${ports[@]}"
fi
echo "with-devserver.sh: stand-in server running (pid $server_pid, log $server_log)"

status=0
VELMORA_PORT_FILE="$port_file" "${client_side[@]}" "$@" 3>&- || status=$?
exit "$status"
