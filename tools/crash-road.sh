#!/usr/bin/env bash
# The crash road (tests/app/crash_road.js) at many moments, outside CI: its
# named moments, three present accepts killed 0 to 400 ms after the tap, and
# the known player's login and purchase killed at each Nth record rename of a
# seeded random choice, and its first login killed inside the resource
# download (after the Nth file taken) and inside a pack's unpacking (after
# its Nth file), an avatar switch and an account transfer killed with their
# ids staged, an equipment change inside its writes and a quest battle inside
# its download (after a seeded Nth file), on one stand-in server.
#
#   tools/crash-road.sh [--build-dir=DIR] [--seed=N] [--count=N] [--most=N]
#
# --count moments of record renames (default 8) are drawn from 1..--most
# (default 12, about the renames the road makes; one it never reaches is
# reported) with the seed (default the time), printed first so that a
# failing run can be repeated.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/test"
seed=$(date +%s)
count=8
most=12
for arg in "$@"; do
  case "$arg" in
    --build-dir=*) build=${arg#*=} ;;
    --seed=*) seed=${arg#*=} ;;
    --count=*) count=${arg#*=} ;;
    --most=*) most=${arg#*=} ;;
    *) echo "crash-road.sh: unknown argument $arg" >&2; exit 2 ;;
  esac
done
host="$build/app/velmora_host"
[[ -x "$host" ]] || { echo "crash-road.sh: no host at $host (build velmora_host)" >&2; exit 2; }
moments=$(node -e '
  let s = Number(process.argv[1]) >>> 0;
  const next = () => (s = (Math.imul(s, 1103515245) + 12345) >>> 0) / 2 ** 32;
  const picks = new Set();
  const count = Math.min(Number(process.argv[2]), Number(process.argv[3]));
  while (picks.size < count) picks.add(1 + Math.floor(next() * Number(process.argv[3])));
  const delays = [0, 1, 2].map(() => Math.floor(next() * 400));
  const fetches = [`download:${1 + Math.floor(next() * 9)}`, `unpacking:${1 + Math.floor(next() * 20)}`];
  process.stdout.write(["registration", "purchase-posting", "purchase-answered", "avatar-switch", "equip-change", "transfer",
    `battle-download:${1 + Math.floor(next() * 4)}`,
    ...delays.map((ms) => `present-accept:${ms}`), ...[...picks].map((n) => `record-renaming:${n}`),
    ...fetches].join(","));
' "$seed" "$count" "$most")
echo "crash-road.sh: seed $seed: $moments"
work="$build/crash-road"
mkdir -p "$work"
exec "$root/tools/with-devserver.sh" --state-dir "$work/devserver-state" --log "$work/devserver.log" \
  -- node "$root/tests/app/crash_road.js" "--host=$host" "--work=$work" "--moments=$moments"
