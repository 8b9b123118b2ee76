#!/usr/bin/env bash
# Network games of zorvik_netsim peers in network namespaces, over links
# with delay, jitter and loss; the results are compared as on loopback.
#
#   sudo tools/netsim/netns_run.sh NETSIM [PEERS] [FRAMES] [DELAY_MS] [JITTER_MS] [LOSS_PERCENT] [KILL]
#
# Every peer gets its own namespace (10.77.0.N) joined to one bridge in a
# hub namespace through its own link: veth -> bridge -> tap A -> vde_switch
# -> wirefilter (DELAY_MS+JITTER_MS, both directions) -> tap B -> the
# bridge of all. A packet between two peers passes two such links, so the
# round trip is about four times DELAY_MS (25 gives 100 ms). Loss is made by
# nftables in each peer's namespace, on what it sends. KILL (a peer number)
# is killed with SIGKILL after a third of the run. Everything is made under
# the prefix zvk and removed at the end. Needs root, vde_switch, wirefilter,
# nft and ip. Only namespace addresses are used.
set -euo pipefail
netsim=$(readlink -f "$1")
peers=${2:-2}
frames=${3:-1800}
delay=${4:-25}
jitter=${5:-5}
loss=${6:-5}
kill_peer=${7:--1}
work=$(mktemp -d /tmp/zorvik-netns-XXXXXX)
hub=zvk-hub
pids=()

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pidfile in "$work"/*.pid; do
    [ -f "$pidfile" ] && kill "$(cat "$pidfile")" 2>/dev/null || true
  done
  for group in "$work"/*.group; do
    [ -f "$group" ] && kill -- "-$(cat "$group")" 2>/dev/null || true
  done
  for ((i = 0; i < peers; i++)); do ip netns del "zvk-p$i" 2>/dev/null || true; done
  ip netns del "$hub" 2>/dev/null || true
}
trap cleanup EXIT

ip netns add "$hub"
ip -n "$hub" link set lo up
ip -n "$hub" link add zvk-br type bridge
ip -n "$hub" link set zvk-br up
for ((i = 0; i < peers; i++)); do
  ns=zvk-p$i
  ip netns add "$ns"
  ip -n "$ns" link set lo up
  ip link add "zvk-v$i" netns "$ns" type veth peer name "zvk-o$i" netns "$hub"
  ip -n "$ns" addr add "10.77.0.$((i + 1))/24" dev "zvk-v$i"
  ip -n "$ns" link set "zvk-v$i" up
  # The peer's own bridge: its veth end and tap A.
  ip -n "$hub" link add "zvk-b$i" type bridge
  ip -n "$hub" tuntap add dev "zvk-a$i" mode tap
  ip -n "$hub" tuntap add dev "zvk-t$i" mode tap
  ip -n "$hub" link set "zvk-o$i" master "zvk-b$i"
  ip -n "$hub" link set "zvk-a$i" master "zvk-b$i"
  ip -n "$hub" link set "zvk-t$i" master zvk-br
  for dev in "zvk-o$i" "zvk-a$i" "zvk-t$i" "zvk-b$i"; do ip -n "$hub" link set "$dev" up; done
  ip netns exec "$hub" vde_switch --daemon --hub --tap "zvk-a$i" --sock "$work/sw$i" \
    --pidfile "$work/sw$i.pid" </dev/null >"$work/sw$i.log" 2>&1
  sleep 0.2
  # setsid makes the shell a group leader: the cleanup ends the group.
  ip netns exec "$hub" setsid -f sh -c \
    "echo \$\$ >$work/wf$i.group; sleep infinity | wirefilter -v $work/sw$i:tap://zvk-t$i -d $delay+$jitter" \
    </dev/null >"$work/wf$i.log" 2>&1
  if [ "$loss" -gt 0 ]; then
    ip netns exec "$ns" nft add table inet zvk
    ip netns exec "$ns" nft add chain inet zvk out '{ type filter hook output priority 0; }'
    ip netns exec "$ns" nft add rule inet zvk out ip daddr 10.77.0.0/24 numgen random mod 100 "<" "$loss" drop
  fi
done
# Static neighbours, so that no address resolution waits behind the delay.
for ((i = 0; i < peers; i++)); do
  for ((j = 0; j < peers; j++)); do
    [ "$i" = "$j" ] && continue
    mac=$(ip -n "zvk-p$j" -o link show "zvk-v$j" | sed -n 's/.*link\/ether \([0-9a-f:]*\).*/\1/p')
    ip -n "zvk-p$i" neigh replace "10.77.0.$((j + 1))" lladdr "$mac" dev "zvk-v$i"
  done
done
sleep 0.5

port=2326
files=()
for ((i = 0; i < peers; i++)); do
  if [ "$i" = 0 ]; then role=host; else role="10.77.0.1:$port"; fi
  extra=()
  [ "$i" = 0 ] && extra=(--record "$work/host.zrp")
  ip netns exec "zvk-p$i" "$netsim" --peer "$role" --index "$i" --peers "$peers" --frames "$frames" \
    --port "$port" --out "$work/peer-$i.txt" "${extra[@]}" >"$work/peer-$i.log" 2>&1 &
  pids+=($!)
  files+=("$work/peer-$i.txt")
  sleep $([ "$i" = 0 ] && echo 0.5 || echo 0.3)
done
if [ "$kill_peer" -gt 0 ]; then
  sleep $((frames / 60 / 3 + 2))
  kill -KILL "${pids[$kill_peer]}"
  echo "killed peer $kill_peer"
fi
status=0
for ((i = 0; i < peers; i++)); do
  if ! wait "${pids[$i]}"; then
    [ "$i" = "$kill_peer" ] || { echo "peer $i failed; its log: $work/peer-$i.log"; status=1; }
  fi
done
pids=()
"$netsim" --peers "$peers" --kill "$kill_peer" --compare "${files[@]}" --replay "$work/host.zrp" || status=1
echo "results in $work"
exit $status
