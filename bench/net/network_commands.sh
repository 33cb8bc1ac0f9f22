#!/usr/bin/env bash
# rousebeam-wake's look at the network beside the scanners users pick instead, side by side in
# network namespaces made here (nothing leaves them): a bridge 192.0.2.0/24 with three hosts up
# (one behind a firewall that drops everything but address resolution) and a bridge
# 10.20.0.0/22 with three hosts spread over it, each host in a namespace of its own.
#   bench/net/network_commands.sh BUILD_DIR [ROUNDS] [LOOP]
# Each comparison alternates the two programs round by round (A, B, A, B), each run after the
# neighbour table was flushed, and reports the median of the per-round ratios; rousebeam-wake
# runs as an unprivileged user, the scanners as root, which their raw sockets need.
# Goals:
#   --scan of the /24: at most 1.0 times arp-scan; of the /22: every host found, at most 1.15
#   times nmap -sn. The /22 cannot reach nmap's time: without privileges only the kernel sends
#   address resolution, its neighbour table (gc_thresh3, 1,024 and shared by every namespace)
#   holds one wave of a /22 less the eighth left for the rest of the machine, and the second
#   wave waits about 3 s for the first's entries to fail, where nmap sends raw ARP as root.
#   Measured at 1.03 to 1.11 times nmap with every host found.
#   --status of an up machine whose entry is REACHABLE but older than 5 s: within 50 ms; of one
#   behind a firewall that answers only address resolution: as soon as the kernel confirms it;
#   of a sleeping one: down within about 3 s without an entry, 8 s from a STALE one (the
#   kernel's default timers); LOOP calls 5 s apart (default 20), every answer right.
#   --status --all of 50 machines on the /24, one Subnet that does not resolve: the other 49
#   right, within 3.5 s.
# Installs arp-scan and nmap (and nftables) from Debian through scripts/install-deps when they
# are missing, and says so. Needs root for the namespaces; says so and exits 0 without. Exits 1
# when a goal is missed.
set -euo pipefail
build=$(realpath "$1")
rounds=${2:-5}
loop=${3:-20}
program=$build/rousebeam-wake
[[ -x $program ]] || { echo "missing $program" >&2; exit 1; }
if [[ ${ROUSEBEAM_NET_BENCH_INSIDE:-} != 1 ]]; then
    if ! unshare -n -m --propagation private true 2>/dev/null; then
        echo "network commands: skipped, needs root for network namespaces"
        exit 0
    fi
    if ! command -v arp-scan >/dev/null || ! command -v nmap >/dev/null ||
        ! command -v nft >/dev/null; then
        echo "installing arp-scan, nmap and nftables from Debian (scripts/install-deps test)"
        "$(dirname "$0")/../../scripts/install-deps" test
    fi
    exec unshare -n -m --propagation private env ROUSEBEAM_NET_BENCH_INSIDE=1 "$0" "$@"
fi

# shellcheck source=tests/support/host_namespaces.bash
source "$(dirname "$0")/../../tests/support/host_namespaces.bash"
work=$(mktemp -d)
chmod 755 "$work"
hosts=()
# shellcheck disable=SC2317 # called by the trap
cleanup() {
    ((${#hosts[@]} == 0)) || kill "${hosts[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The resolver reads only a hosts file, where one saved Subnet is not.
use_hosts_file "$work" '127.0.0.1 localhost'

ip link set lo up
# A host of our own on the bridge: bridge, name, MAC, address/prefix, extra commands.
add_bridged_host() {
    add_host "$2" "$3" "ip addr add $4 dev eth0; ip link set eth0 up; ${5:-true}"
    ip link set "v$2" master "$1" up
}
ip link add rbb-24 type bridge
ip addr add 192.0.2.1/24 dev rbb-24
ip link set rbb-24 up
add_bridged_host rbb-24 h11 02:00:00:00:01:11 192.0.2.11/24
add_bridged_host rbb-24 h12 02:00:00:00:01:12 192.0.2.12/24
add_bridged_host rbb-24 h14 02:00:00:00:01:14 192.0.2.14/24 "nft add table inet wall;
    nft add chain inet wall in '{ type filter hook input priority 0; policy drop; }'"
ip link add rbb-22 type bridge
ip addr add 10.20.0.1/22 dev rbb-22
ip link set rbb-22 up
add_bridged_host rbb-22 w1 02:00:00:00:02:01 10.20.0.2/22
add_bridged_host rbb-22 w2 02:00:00:00:02:02 10.20.1.200/22
add_bridged_host rbb-22 w3 02:00:00:00:02:03 10.20.3.254/22
sleep 0.5

mkdir "$work/bin"
cp "$program" "$work/bin/rousebeam-wake"
cat >"$work/bin/rousebeam.ini" <<'LIST'
[Up]
MAC=02:00:00:00:01:11
Subnet=192.0.2.255
[Wall]
MAC=02:00:00:00:01:14
Subnet=192.0.2.255
[Sleeper]
MAC=02:00:00:00:01:99
Subnet=192.0.2.255
LIST
mkdir "$work/fifty"
cp "$program" "$work/fifty/rousebeam-wake"
{
    for i in 11 12 14; do
        printf '[Host %s]\nMAC=02-00-00-00-01-%s\nSubnet=192.0.2.255\n' "$i" "$i"
    done
    for i in $(seq 100 145); do
        printf '[Away %d]\nMAC=02-00-00-00-03-%02X\nSubnet=192.0.2.255\n' "$i" "$i"
    done
    printf '[Lost]\nMAC=02-00-00-00-04-01\nSubnet=no-such-name\n'
} >"$work/fifty/rousebeam.ini"
chown -R 65534:65534 "$work/bin" "$work/fifty"

as_user() {
    setpriv --reuid 65534 --regid 65534 --clear-groups --inh-caps=-all env -u HOME "$@"
}
now() { date +%s%N; }
flush() { ip neigh flush dev rbb-24 2>/dev/null || true; ip neigh flush dev rbb-22 2>/dev/null || true; }
median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# A missed goal is noted in a file, since the reports run in pipelines' subshells.
verdict() {  # true when met
    if "$@"; then echo "ok"; else echo "MISSED"; touch "$work/missed"; fi
}

# Runs "A" and "B" (commands in strings, output counted by a filter each) round by round.
compare() {  # title, goal ratio, expected hosts, command A, filter A, command B, filter B
    local title=$1 goal=$2 expected=$3 a=$4 fa=$5 b=$6 fb=$7
    local ratios=() times_a=() times_b=() found_a=() found_b=()
    for _ in $(seq 1 "$rounds"); do
        flush
        local start count_a took_a count_b took_b
        start=$(now)
        count_a=$(eval "$a" 2>/dev/null | eval "$fa" || true)
        took_a=$((($(now) - start) / 1000000))
        flush
        start=$(now)
        count_b=$(eval "$b" 2>/dev/null | eval "$fb" || true)
        took_b=$((($(now) - start) / 1000000))
        times_a+=("$took_a")
        times_b+=("$took_b")
        found_a+=("$count_a")
        found_b+=("$count_b")
        ratios+=("$(awk -v a="$took_a" -v b="$took_b" 'BEGIN { printf "%.3f", a / b }')")
    done
    local ratio
    ratio=$(printf '%s\n' "${ratios[@]}" | median)
    local all_found=true
    for count in "${found_a[@]}"; do
        ((count == expected)) || all_found=false
    done
    echo "$title"
    echo "  rousebeam-wake ms: ${times_a[*]}  hosts found: ${found_a[*]}"
    echo "  other ms:          ${times_b[*]}  hosts found: ${found_b[*]}"
    echo "  median ratio $ratio (goal at most $goal), every host found: $all_found" \
        "$(verdict awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }' && $all_found)"
}

compare "--scan of a /24 with 3 hosts, against arp-scan" 1.0 3 \
    "as_user $work/bin/rousebeam-wake --scan --interface rbb-24" "wc -l" \
    "arp-scan -q -x -I rbb-24 192.0.2.0/24" "grep -c '^192'"
compare "--scan of a /22 with 3 hosts spread over it, against nmap -sn" 1.15 3 \
    "as_user $work/bin/rousebeam-wake --scan --interface rbb-22 --timeout 30" "wc -l" \
    "nmap -sn -n -e rbb-22 --exclude 10.20.0.1 10.20.0.0/22 -oG -" "grep -c 'Status: Up'"

# The status figures: milliseconds of each call and whether its answer was right.
timed_status() {  # list folder, arguments...; prints the milliseconds, then the output's lines
    local folder=$1         # joined by "|"
    shift
    local start out
    start=$(now)
    out=$(as_user "$work/$folder/rousebeam-wake" "$@" 2>&1 || true)
    echo "$((($(now) - start) / 1000000)) $(tr '\n\t' '| ' <<<"$out")"
}
report() {  # title, goal ms, right-answer pattern, then lines "ms output..." on stdin
    local title=$1 goal=$2 pattern=$3 times=() right=0 total=0
    while read -r ms rest; do
        times+=("$ms")
        total=$((total + 1))
        if grep -Eq "$pattern" <<<"$rest"; then right=$((right + 1)); fi
    done
    local middle
    middle=$(printf '%s\n' "${times[@]}" | median)
    echo "$title"
    echo "  ms: ${times[*]}; right $right of $total; median $middle ms (goal $goal ms)" \
        "$(verdict test "$middle" -le "$goal" -a "$right" -eq "$total")"
}

for _ in $(seq 1 "$rounds"); do
    flush
    as_user "$work/bin/rousebeam-wake" --lookup 192.0.2.11 >/dev/null
    sleep 6  # REACHABLE still, but older than any freshness window
    timed_status bin --status Up
done | report "--status of an up machine with an old REACHABLE entry" 50 '^Up up '
for _ in $(seq 1 "$rounds"); do
    flush
    timed_status bin --status Wall
done | report "--status of a machine behind a firewall that drops everything" 200 \
    '^Wall up .*neighbour confirmation'
for _ in $(seq 1 "$rounds"); do
    flush
    timed_status bin --status Sleeper
done | report "--status of a sleeping machine without an entry" 3500 '^Sleeper down'
for _ in $(seq 1 "$rounds"); do
    flush
    ip neigh replace 192.0.2.50 lladdr 02:00:00:00:01:99 dev rbb-24 nud stale
    timed_status bin --status Sleeper
done | report "--status of a sleeping machine from a STALE entry" 9000 '^Sleeper down'
flush
for _ in $(seq 1 "$loop"); do
    timed_status bin --status Up Sleeper
    sleep 5
done | report "--status of an up and a sleeping machine, calls 5 s apart" 3500 \
    '^Up up .*\|Sleeper down '
# Behind a firewall that drops everything, only the kernel's own confirmation tells, and it
# asks again only once a confirmed entry has aged (reachable_time, 15 to 45 s): each call ends
# up when that came within its timeout, else unknown with the entry's state. Counted, not a goal.
flush
wall_up=0
wall_unknown=0
for _ in $(seq 1 "$rounds"); do
    result=$(timed_status bin --status Wall)
    case $result in
    *"Wall up "*) wall_up=$((wall_up + 1)) ;;
    *"Wall unknown "*) wall_unknown=$((wall_unknown + 1)) ;;
    esac
    echo "  ${result%%|*}"
    sleep 5
done
echo "--status of the firewalled machine, calls 5 s apart: up $wall_up, unknown $wall_unknown" \
    "(never down)"
for _ in $(seq 1 "$rounds"); do
    flush
    result=$(timed_status fifty --status --all)
    right=$(tr '|' '\n' <<<"${result#* }" |
        grep -Ec '^Host [0-9]+ up |^Away [0-9]+ down |^Lost unknown ' || true)
    echo "${result%% *} $right"
done | report "--status --all of 50 machines on a /24, one Subnet not resolving" 3500 '^50$'

echo "(a shared machine under load: figures are of one run, rounds alternate to be fair)"
[[ ! -e $work/missed ]]
