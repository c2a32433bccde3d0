#!/usr/bin/env bash
# The bad-network roads' heavier profiles, outside CI: each plays a road on
# tools/netns-link.sh's links and cuts them at its moments
# (tests/app/network_faults.js), in build/test (--build DIR) as built:
#
#   tools/bad-network-roads.sh PROFILE [--build DIR]
#
#   main-road-long, purchase-long   host.badNetworkMainRoad, host.badNetworkStonePurchaseRoad
#                                   with 12 s cuts
#   main-road-lossy, purchase-lossy the same roads and their 5 s cuts on a link of
#                                   150 ± 50 ms each way that loses 10 % of the packets
#                                   (the main road 10 s longer in the lobby, for its room's join)
#   coop-guest-cut                  the co-op road, each player on a link of its own of
#                                   150 ± 50 ms: the guest's link cut 20 s mid-battle
#                                   (the guest plays on alone: its log compared up to that)
#   coop-four-cuts                  four players so, cut one by one and all at once
#
# The host roads run their ctest command with the profile's link and cuts,
# and their expectations take cuts of any length. Each leaves its output in
# BUILD/tests/bad-network/PROFILE/. Needs root (netns-link.sh check).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/test"
profile=
while (($#)); do
  case "$1" in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    -*) echo "bad-network-roads.sh: unknown flag $1" >&2; exit 2 ;;
    *) profile=$1; shift ;;
  esac
done
slow=(--delay 150 --jitter 50)
# The main road ends 5 s of its script after the lobby shows, which is the
# time its room needs on a clean link: the lobby socket's connection, its
# handshake, the room's id and the join are some eight round trips, and on
# a link that loses 10 % each way a few of them wait out a retransmission
# time-out of a second or more (a join seen taking 4.3 s of the 5). The
# lossy main road plays on in the lobby so that its join has time to end.
road= link=() faults=$profile players= more_seconds=0 link_fault=none
case "$profile" in
  main-road-long) road=host.badNetworkMainRoad link=("${slow[@]}" --loss 2) ;;
  purchase-long) road=host.badNetworkStonePurchaseRoad link=("${slow[@]}" --loss 2) ;;
  main-road-lossy) road=host.badNetworkMainRoad link=("${slow[@]}" --loss 10) faults=main-road more_seconds=10 ;;
  purchase-lossy) road=host.badNetworkStonePurchaseRoad link=("${slow[@]}" --loss 10) faults=purchase ;;
  coop-guest-cut) players=2 link_fault=guest-cut ;;
  coop-four-cuts) players=4 ;;
  *) sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | grep '^#' | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
esac
work="$build/tests/bad-network/$profile"
rm -rf "$work"
mkdir -p "$work"
"$root/tools/netns-link.sh" check || exit $?

if [[ -n "$road" ]]; then
  # The road's own command, but for its link, its cuts, its folder and the
  # cuts' lengths in its expectations.
  mapfile -t command < <(ctest --test-dir "$build" -R "^${road//./\\.}\$" --show-only=json-v1 |
    node -e '
      const fs = require("fs");
      const [link, faults, work, more] = process.argv.slice(1, 5);
      const test = JSON.parse(fs.readFileSync(0, "utf8")).tests[0];
      if (!test) process.exit(1);
      const c = test.command;
      const out = [c[0], c[1], ...link.split(" "), ...c.slice(c.indexOf("--"))].map((a) => {
        if (a.startsWith("-DNETWORK_FAULTS=")) return `-DNETWORK_FAULTS=${faults}`;
        if (a.startsWith("-DWORK_DIR=")) return `-DWORK_DIR=${work}/road`;
        if (a.startsWith("-DSECONDS=")) return `-DSECONDS=${Number(a.slice(10)) + Number(more)}`;
        if (!a.startsWith("-DROAD_EXPECTATIONS=")) return a;
        const text = fs.readFileSync(a.slice(a.indexOf("=") + 1), "utf8");
        fs.writeFileSync(`${work}/road.expect`, text.replace(/ cut \d+ s during /g, " cut [0-9]+ s during "));
        return `-DROAD_EXPECTATIONS=${work}/road.expect`;
      });
      for (const a of out) console.log(a);' -- "${link[*]}" "$faults" "$work" "$more_seconds")
  if ((!${#command[@]})); then
    echo "bad-network-roads.sh: no $road in $build (configure it first)" >&2
    exit 1
  fi
  cd "$build/tests"
  "${command[@]}" 2>&1 | tee "$work/output.txt"
  exit "${PIPESTATUS[0]}"
fi

# The co-op road: each host on its player's own client side (a is client 1),
# named by the last part of its writable folder.
cat >"$work/host.sh" <<EOF
#!/usr/bin/env bash
for arg; do case \$arg in --writable-dir=*) dir=\${arg#*=} ;; esac; done
player=\$(basename "\$dir")
exec "$root/tools/netns-link.sh" client "\$VELMORA_NETNS" \$((\$(printf %d "'\$player") - 96)) -- "$build/app/velmora_host" "\$@"
EOF
chmod +x "$work/host.sh"
"$root/tools/netns-link.sh" run "${slow[@]}" --clients "$players" -- \
  "$root/tools/with-devserver.sh" --keys-from "$build/tests/devserver-keys" --state-dir "$work/devserver-state" --log "$work/devserver.log" \
  -- node "$root/tests/app/network_faults.js" --profile="$faults" \
  -- node "$root/tests/app/coop_road.js" --host="$work/host.sh" --work="$work" \
  --road-script="$root/tests/app/battle_road_script.txt" --players="$players" --link-fault="$link_fault" 2>&1 | tee "$work/output.txt"
exit "${PIPESTATUS[0]}"
