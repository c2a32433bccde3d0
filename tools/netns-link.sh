#!/usr/bin/env bash
# A bad network of the test's own making: network namespaces for a server
# side and one client side or more, each client joined to the server by a
# link of its own that delays (vde_switch on a tap in each namespace,
# wirefilter between the switches) and that drops packets or is cut whole
# (nftables in the client's namespace).
#
#   tools/netns-link.sh check
#       exit 0 when links can be made here; otherwise the reason and exit 77
#   tools/netns-link.sh run [--delay MS] [--jitter MS] [--loss PCT] [--clients N] -- COMMAND ARGS...
#       makes a link, runs COMMAND in the root namespace with VELMORA_NETNS
#       naming it, and takes the link down afterwards (also on failure or a
#       signal); COMMAND's status is the script's. tools/with-devserver.sh,
#       seeing VELMORA_NETNS, starts the stand-in server on the server side
#       and its command on the client side (client 1).
#   tools/netns-link.sh up NAME [--delay MS] [--jitter MS] [--loss PCT] [--clients N]
#       --clients (1 to 8, 1 by default) gives each of N players a client
#       side and a link of its own, all with the same delay and loss
#   tools/netns-link.sh down NAME
#   tools/netns-link.sh client NAME [K] -- COMMAND ARGS...
#   tools/netns-link.sh server NAME -- COMMAND ARGS...
#       runs COMMAND in that side's namespace (client K, 1 by default)
#   tools/netns-link.sh forward NAME PORT...
#       on every client side, 127.0.0.1:PORT reaches the server side's
#       127.0.0.1:PORT over its link, so that a server that listens on the
#       loopback and the certificates made for 127.0.0.1 serve as they are
#   tools/netns-link.sh loss NAME PCT [K]
#       drops PCT % of the packets each way from now on (0: none), on every
#       link or on client K's alone
#   tools/netns-link.sh partition NAME on|off [K]
#       drops every packet each way while on, on every link or on client
#       K's alone
#
# The delay is each way: --delay 150 --jitter 50 delays every packet by 100
# to 200 ms in each direction, in order (wirefilter keeps its queue first in,
# first out), so a round trip takes about 300 ms. The addresses (198.18.0.2
# the server, 198.18.1.K client K, from the range set aside for testing
# networks) are reused by every run: each run's namespaces are a network of
# their own, and nothing routes out of it.
#
# Needs root (namespaces, taps, nftables) and Debian's vde2 and nftables
# (tools/install-deps.sh installs them). A link's switches and filters are
# daemons whose pids are kept in its folder under /run/velmora-netns (or
# $VELMORA_NETNS_DIR); `up` first takes down the links of runs that died
# without their trap.
set -euo pipefail

base_dir=${VELMORA_NETNS_DIR:-/run/velmora-netns}
server_addr=198.18.0.2
tap=vmlink
max_clients=8

die() { echo "netns-link.sh: $*" >&2; exit 2; }

check() {
  if [[ $(id -u) -ne 0 ]]; then
    echo "netns-link.sh: network namespaces need root (running as uid $(id -u)); skipped"
    return 77
  fi
  local tool
  for tool in ip nft vde_switch wirefilter; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "netns-link.sh: $tool is missing (tools/install-deps.sh installs vde2 and nftables); skipped"
      return 77
    fi
  done
  if [[ ! -c /dev/net/tun ]]; then
    echo "netns-link.sh: no /dev/net/tun for the link's taps; skipped"
    return 77
  fi
  local probe="vmprobe-$$"
  if ! ip netns add "$probe" 2>/dev/null; then
    echo "netns-link.sh: cannot make a network namespace here; skipped"
    return 77
  fi
  ip netns del "$probe"
}

# Client 1's side keeps the names of a link with one client.
client_side() { if ((${1:-1} == 1)); then echo c; else echo "c$1"; fi; }
ns_client() { echo "$1-$(client_side "${2:-1}")"; }
ns_server() { echo "$1-s"; }
clients_of() { cat "$base_dir/$1/clients" 2>/dev/null || echo 1; }

# The clients a command acts on: K alone, or every one.
chosen_clients() {
  local name=$1 k=${2:-} n
  n=$(clients_of "$name")
  if [[ -z "$k" ]]; then
    seq "$n"
    return
  fi
  [[ "$k" =~ ^[0-9]+$ ]] && ((k >= 1 && k <= n)) || die "$name has clients 1 to $n, not $k"
  echo "$k"
}

# The daemons keep nothing worth a clean stop (their sockets' folder goes
# with the link), and each takes about 2 s to act on SIGTERM.
kill_pidfile() {
  local file=$1 pid
  [[ -s "$file" ]] || return 0
  pid=$(cat "$file")
  kill -KILL "$pid" 2>/dev/null || true
}

down() {
  local name=$1 dir="$base_dir/$1" file ns
  for file in "$dir"/filter*.pid "$dir"/switch-*.pid; do
    kill_pidfile "$file"
  done
  for ns in $(ip netns list | awk '{ print $1 }' | grep -E "^$name-(s|c[0-9]*)\$"); do
    # What a command left running in the namespace goes with it.
    ip netns pids "$ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
  done
  rm -rf "$dir"
}

# Links whose owning run is gone (killed past its trap).
sweep() {
  local dir owner
  for dir in "$base_dir"/*/; do
    [[ -d "$dir" ]] || continue
    owner=$(cat "$dir/owner" 2>/dev/null || echo)
    if [[ -n "$owner" ]] && ! kill -0 "$owner" 2>/dev/null; then
      down "$(basename "$dir")"
    fi
  done
}

wait_for_tap() {
  local ns=$1
  for _ in $(seq 100); do
    ip netns exec "$ns" ip link show "$tap" >/dev/null 2>&1 && return 0
    sleep 0.02
  done
  die "the switch in $ns made no tap"
}

side_up() {
  local name=$1 side=$2 addr=$3 dir="$base_dir/$1" ns
  ns="$name-$side"
  ip netns add "$ns"
  ip netns exec "$ns" ip link set lo up
  ip netns exec "$ns" vde_switch --daemon --sock "$dir/switch-$side" --tap "$tap" \
    --pidfile "$dir/switch-$side.pid" --mgmt "$dir/switch-$side.mgmt" >/dev/null 2>&1 </dev/null
  wait_for_tap "$ns"
  ip netns exec "$ns" ip addr add "$addr/16" dev "$tap"
  ip netns exec "$ns" ip link set "$tap" up
  # The far side's loopback services are reached through this side's
  # loopback address (forward), and the near side's through the tap.
  ip netns exec "$ns" sysctl -qw net.ipv4.conf.all.route_localnet=1
  ip netns exec "$ns" sysctl -qw "net.ipv4.conf.$tap.route_localnet=1"
}

set_loss() {
  local name=$1 pct=$2 k ns
  [[ "$pct" =~ ^[0-9]+(\.[0-9]+)?$ ]] || die "loss wants a percentage, not $pct"
  local per_mille
  per_mille=$(awk -v p="$pct" 'BEGIN { printf "%d", p * 10 + 0.5 }')
  for k in $(chosen_clients "$name" "${3:-}"); do
    ns=$(ns_client "$name" "$k")
    ip netns exec "$ns" nft flush chain inet vmfault loss
    if ((per_mille > 0)); then
      ip netns exec "$ns" nft add rule inet vmfault loss numgen random mod 1000 lt "$per_mille" drop
    fi
  done
}

set_partition() {
  local name=$1 state=$2 k ns
  [[ "$state" == on || "$state" == off ]] || die "partition is on or off, not $state"
  for k in $(chosen_clients "$name" "${3:-}"); do
    ns=$(ns_client "$name" "$k")
    ip netns exec "$ns" nft flush chain inet vmfault cut
    [[ "$state" == off ]] || ip netns exec "$ns" nft add rule inet vmfault cut drop
  done
}

# Client K's side and its link to the server's switch.
client_up() {
  local name=$1 k=$2 delay_arg=$3 dir="$base_dir/$1" side ns
  side=$(client_side "$k")
  ns=$(ns_client "$name" "$k")
  side_up "$name" "$side" "198.18.1.$k"
  local filter=filter
  ((k == 1)) || filter="filter$k"
  wirefilter --vde-plug "$dir/switch-$side:$dir/switch-s" --delay "$delay_arg" --daemon --pidfile "$dir/$filter.pid" \
    --mgmt "$dir/$filter.mgmt" >/dev/null 2>&1 </dev/null
  # The forwarded loopback ports go over the link; loss and the cut act on
  # everything the tap carries, both ways. What leaves is matched at
  # postrouting: a forwarded packet is routed to lo first and only turned
  # to the tap by the output hook's dnat, so an output-hook chain still
  # sees lo as its way out.
  ip netns exec "$ns" nft -f - <<EOF
table ip vmlink {
  set ports { type inet_service; }
  chain out { type nat hook output priority -100; ip daddr 127.0.0.1 tcp dport @ports dnat to $server_addr; }
  chain post { type nat hook postrouting priority 100; oifname "$tap" masquerade; }
}
table inet vmfault {
  chain loss { }
  chain cut { }
  chain in { type filter hook input priority 0; iifname "$tap" jump cut; iifname "$tap" jump loss; }
  chain out { type filter hook postrouting priority 0; oifname "$tap" jump cut; oifname "$tap" jump loss; }
}
EOF
}

# The link carries once both switches and the filter are up: the first
# connection attempt that resolves the far side's address shows it.
wait_for_link() {
  local name=$1 k=$2 ns
  ns=$(ns_client "$name" "$k")
  for _ in $(seq 50); do
    ip netns exec "$ns" timeout 1 bash -c "exec 3<>/dev/tcp/$server_addr/9" 2>/dev/null || true
    ip netns exec "$ns" ip neigh show "$server_addr" 2>/dev/null | grep -q lladdr && return 0
  done
  die "the link $name carries nothing to client $k"
}

up() {
  local name=$1
  shift
  local delay=0 jitter=0 loss=0 clients=1
  while (($#)); do
    case "$1" in
      --delay) delay=$2; shift 2 ;;
      --jitter) jitter=$2; shift 2 ;;
      --loss) loss=$2; shift 2 ;;
      --clients) clients=$2; shift 2 ;;
      *) die "unknown flag $1" ;;
    esac
  done
  [[ "$delay" =~ ^[0-9]+$ && "$jitter" =~ ^[0-9]+$ ]] || die "--delay and --jitter take whole milliseconds"
  ((jitter <= delay)) || die "--jitter may not pass --delay"
  [[ "$clients" =~ ^[0-9]+$ ]] && ((clients >= 1 && clients <= max_clients)) || die "--clients is 1 to $max_clients"
  mkdir -p "$base_dir"
  sweep
  local dir="$base_dir/$name"
  [[ ! -e "$dir" ]] || die "a link $name exists already"
  mkdir -p "$dir"
  echo "${VELMORA_NETNS_OWNER:-$$}" >"$dir/owner"
  echo "$clients" >"$dir/clients"
  side_up "$name" s "$server_addr"
  # Server side: what comes over a link for its address goes to its loopback.
  ip netns exec "$(ns_server "$name")" nft -f - <<EOF
table ip vmlink {
  chain pre { type nat hook prerouting priority -100; iifname "$tap" ip daddr $server_addr dnat to 127.0.0.1; }
}
EOF
  # wirefilter reads "A+B" as A plus or minus B; it keeps the packets in order.
  local delay_arg="$delay" k
  ((jitter == 0)) || delay_arg="$delay+$jitter"
  for k in $(seq "$clients"); do
    client_up "$name" "$k" "$delay_arg"
  done
  set_loss "$name" "$loss"
  for k in $(seq "$clients"); do
    wait_for_link "$name" "$k"
  done
}

forward() {
  local name=$1 k ns port
  shift
  for port in "$@"; do
    [[ "$port" =~ ^[0-9]+$ ]] || die "forward wants port numbers, not $port"
  done
  for k in $(chosen_clients "$name"); do
    ns=$(ns_client "$name" "$k")
    for port in "$@"; do
      ip netns exec "$ns" nft add element ip vmlink ports "{ $port }"
    done
  done
}

in_side() {
  local side=$1 name=$2 ns
  shift 2
  if [[ "$side" == c ]]; then
    local k=1
    if [[ -n "${1:-}" && "$1" != -- ]]; then
      k=$(chosen_clients "$name" "$1")
      shift
    fi
    ns=$(ns_client "$name" "$k")
  else
    ns=$(ns_server "$name")
  fi
  [[ "${1:-}" == -- ]] && shift
  (($#)) || die "no command after --"
  exec ip netns exec "$ns" "$@"
}

run() {
  local link_flags=()
  while (($#)) && [[ "$1" != -- ]]; do
    link_flags+=("$1")
    shift
  done
  [[ "${1:-}" == -- ]] && shift
  (($#)) || die "no command after --"
  check || exit $?
  local name="vm$$"
  trap 'down "$name"' EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
  VELMORA_NETNS_OWNER=$$ up "$name" "${link_flags[@]}"
  local status=0
  VELMORA_NETNS="$name" VELMORA_NETNS_TOOL="${BASH_SOURCE[0]}" "$@" || status=$?
  exit "$status"
}

command=${1:-}
(($#)) && shift
case "$command" in
  check) check ;;
  run) run "$@" ;;
  up) (($#)) || die "up NAME"; up "$@" ;;
  down) (($#)) || die "down NAME"; down "$1" ;;
  client) (($#)) || die "client NAME [K] -- COMMAND"; in_side c "$@" ;;
  server) (($#)) || die "server NAME -- COMMAND"; in_side s "$@" ;;
  forward) (($# >= 1)) || die "forward NAME PORT..."; forward "$@" ;;
  loss) (($# == 2 || $# == 3)) || die "loss NAME PCT [K]"; set_loss "$@" ;;
  partition) (($# == 2 || $# == 3)) || die "partition NAME on|off [K]"; set_partition "$@" ;;
  *) die "commands: check, run, up, down, client, server, forward, loss, partition (see the script's head)" ;;
esac
