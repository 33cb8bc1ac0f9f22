#!/usr/bin/env bash
# rousebeam-wake's look at the network, run by an unprivileged user inside network and mount
# namespaces made here: a bridge with hosts of fixed MACs in namespaces of their own (one with a
# TCP listener), a network behind a router, a second interface, one that is down and one without
# IPv4. Nothing leaves the namespaces, and the system resolver is never asked. Needs root for
# the namespaces; skips without.
set -euo pipefail

wake=$1
probe=$2
skip=77
if [[ ${ROUSEBEAM_NET_TEST_INSIDE:-} != 1 ]]; then
    if ! unshare -n -m --propagation private true 2>/dev/null; then
        echo "SKIP: cannot create network and mount namespaces (needs root)"
        exit $skip
    fi
    exec unshare -n -m --propagation private env ROUSEBEAM_NET_TEST_INSIDE=1 "$0" "$@"
fi

# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"
# shellcheck source=tests/support/host_namespaces.bash
source "$(dirname "$0")/../support/host_namespaces.bash"
chmod 755 "$work"
# Whatever home the tests run with, no run of the command finds a list there.
export HOME=$work/home
unset XDG_DATA_HOME
hosts=()
cleanup() {
    ((${#hosts[@]} == 0)) || kill "${hosts[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# The resolver reads only a hosts file; "twice" has two addresses.
use_hosts_file "$work" '127.0.0.1 localhost' '192.0.2.11 alpha' '192.0.2.12 beta' \
    '192.0.2.11 twice' '192.0.2.12 twice' '198.51.100.5 gamma' '198.51.100.6 gone' \
    '2001:db8:1::11 six-only' '192.0.2.13 wall'

ip link set lo up
ip link add rbn-br address 02:00:00:00:00:01 type bridge
ip addr add 192.0.2.1/24 dev rbn-br
ip addr add 2001:db8:1::1/64 dev rbn-br nodad
ip link set rbn-br up
# Short neighbour times, so that an entry of a host that went away is probed within the test.
echo 500 >/proc/sys/net/ipv4/neigh/rbn-br/base_reachable_time_ms
echo 1 >/proc/sys/net/ipv4/neigh/rbn-br/delay_first_probe_time

add_host alpha 02:00:00:00:00:11 "ip addr add 192.0.2.11/24 dev eth0;
    ip addr add 2001:db8:1::11/64 dev eth0 nodad; ip link set eth0 up"
add_host beta 02:00:00:00:00:12 "ip addr add 192.0.2.12/24 dev eth0; ip link set eth0 up"
add_host router 02:00:00:00:00:fe "ip addr add 192.0.2.254/24 dev eth0; ip link set eth0 up;
    echo 1 >/proc/sys/net/ipv4/ip_forward"
for port in valpha vbeta vrouter; do
    ip link set "$port" master rbn-br up
done
# Behind the router: gamma on 198.51.100.0/24.
add_host gamma 02:00:00:00:00:05 "ip addr add 198.51.100.5/24 dev eth0; ip link set eth0 up;
    ip route add default via 198.51.100.254"
# shellcheck disable=SC2154 # set by add_host
ip link set vgamma netns "$router_pid"
nsenter -t "$router_pid" -n sh -c "ip addr add 198.51.100.254/24 dev vgamma; ip link set vgamma up"
ip route add default via 192.0.2.254
# A second network on its own interface, one interface that is down, one without IPv4.
add_host delta 02:00:00:00:00:07 "ip addr add 203.0.113.7/24 dev eth0; ip link set eth0 up"
ip link set vdelta name rbn-b0
ip addr add 203.0.113.1/24 dev rbn-b0
ip link set rbn-b0 up
ip link add rbn-down type veth peer name rbn-down1
ip link add rbn-none type veth peer name rbn-none1
ip link set rbn-none up
ip link set rbn-none1 up
# Names with a backslash, which the messages show escaped once.
ip link add 'rbn\down' type veth peer name rbn-bsd1
ip link add 'rbn\none' type veth peer name rbn-bsn1
ip link set 'rbn\none' up
ip link set rbn-bsn1 up
# alpha listens on TCP port 22, over both protocols.
# shellcheck disable=SC2154
nsenter -t "$alpha_pid" -n "$probe" listen :: 22 2>"$work/listening" &
hosts+=("$!")
until [[ -s $work/listening ]]; do sleep 0.01; done
sleep 0.5  # IPv6 addresses settle

# The command and its list in a folder of the unprivileged user's, who has no capabilities.
mkdir "$work/bin"
cp "$wake" "$work/bin/rousebeam-wake"
cat >"$work/bin/rousebeam.ini" <<'LIST'
[Alpha]
MAC=02-00-00-00-00-11
Subnet=192.0.2.255
[Beta]
MAC=02:00:00:00:00:12
Subnet=255.255.255.255
[Alias]
MAC=02-00-00-00-00-11
Subnet=192.0.2.11
[Sleeper]
MAC=02-00-00-00-00-99
Subnet=192.0.2.255
[Gamma]
MAC=02-00-00-00-00-05
Subnet=198.51.100.255
[Lost]
MAC=02-00-00-00-00-33
Subnet=no-such-name
[Six]
MAC=02-00-00-00-00-66
Subnet=2001:db8:1::11
[Far]
MAC=02-00-00-00-00-05
Subnet=gamma
[Gone]
MAC=02-00-00-00-00-06
Subnet=gone
[Wall]
MAC=02-00-00-00-00-13
Subnet=192.0.2.255
[Low]
MAC=02-00-00-00-02-01
Subnet=10.20.3.255
[High]
MAC=02-00-00-00-02-03
Subnet=10.20.0.0
LIST
chown -R 65534:65534 "$work/bin"
run() {  # arguments of the command; prints its output, its errors, then "status N"
    local status=0
    setpriv --reuid 65534 --regid 65534 --clear-groups --inh-caps=-all \
        env -u HOME "$work/bin/rousebeam-wake" "$@" >"$work/out" 2>"$work/err" || status=$?
    cat "$work/out" "$work/err"
    echo "status $status"
}
# Ages differ from run to run: a field of tsv, csv or json.
run_aged() {
    run "$@" | sed -E 's/(\t|,|": ")[0-9]+\.[0-9]s(\t|,|"|$)/\1AGE\2/'
}

T=$'\t'
expect "lookup of hosts that are up, by name and address" \
    "alpha${T}02-00-00-00-00-11${T}192.0.2.255
192.0.2.12${T}02-00-00-00-00-12${T}192.0.2.255
192.0.2.1${T}02-00-00-00-00-01${T}192.0.2.255
2001:db8:1::11${T}02-00-00-00-00-11${T}2001:db8:1::11
status 0" \
    "$(run --lookup alpha 192.0.2.12 192.0.2.1 2001:db8:1::11)"

while IFS='|' read -r name arguments wanted; do
    # shellcheck disable=SC2086 # the arguments are words
    expect "$name" "$(printf '%b' "${wanted//WORK/$work}")" "$(run_aged $arguments)"
done <<'CASES'
lookup behind a router|--lookup 198.51.100.5|rousebeam-wake: 198.51.100.5: its MAC cannot be seen from here: it is reached through the router 192.0.2.254 on rbn-br\nstatus 1
lookup of a host that does not answer|--lookup 192.0.2.99 --timeout 1|rousebeam-wake: 192.0.2.99 did not answer on rbn-br\nstatus 1
lookup of a name with two addresses|--lookup twice|rousebeam-wake: twice resolves to several addresses (192.0.2.11, 192.0.2.12): give the one to look up\nstatus 1
lookup of a name that does not resolve|--lookup no-such-name|rousebeam-wake: no-such-name: Socket Error # 11001: Host not found.\nstatus 1
scan of a part of the network|--scan 192.0.2.0/25|192.0.2.11\t02-00-00-00-00-11\talpha\tAlpha\n192.0.2.11\t02-00-00-00-00-11\talpha\tAlias\n192.0.2.12\t02-00-00-00-00-12\tbeta\tBeta\nstatus 0
scan of every network|--scan|192.0.2.11\t02-00-00-00-00-11\talpha\tAlpha\n192.0.2.11\t02-00-00-00-00-11\talpha\tAlias\n192.0.2.12\t02-00-00-00-00-12\tbeta\tBeta\n192.0.2.254\t02-00-00-00-00-FE\t\t\n203.0.113.7\t02-00-00-00-00-07\t\t\nstatus 0
scan of one interface|--scan --interface rbn-b0|203.0.113.7\t02-00-00-00-00-07\t\t\nstatus 0
scan of a network that is not local|--scan 198.51.100.0/24|rousebeam-wake: 198.51.100.0/24 is not a network of a local interface\nstatus 1
scan of an interface without IPv4|--scan --interface rbn-none|rousebeam-wake: --interface: the network interface 'rbn-none' has no IPv4 address\nstatus 1
scan of an interface that is down|--scan --interface rbn-down|rousebeam-wake: --interface: the network interface 'rbn-down' is down\nstatus 1
wake through an interface that is down|--interface rbn-down Alpha|rousebeam-wake: --interface: the network interface 'rbn-down' is down\nstatus 1
an interface name with a backslash that is down|--interface rbn\down Alpha|rousebeam-wake: --interface: the network interface 'rbn\\\\down' is down\nstatus 1
an interface name with a backslash without IPv4|--scan --interface rbn\none|rousebeam-wake: --interface: the network interface 'rbn\\\\none' has no IPv4 address\nstatus 1
status of machines that are up|--status Alpha Beta Alias|Alpha\tup\t192.0.2.11\tAGE\tport unreachable\nBeta\tup\t192.0.2.12\tAGE\tport unreachable\nAlias\tup\t192.0.2.11\tAGE\tport unreachable\nstatus 0
status of a machine that is down|--status Sleeper Alpha|Sleeper\tdown\tno answer to address resolution on rbn-br\nAlpha\tup\t192.0.2.11\tAGE\tport unreachable\nstatus 1
quiet status tells by its exit status only|-q --status Sleeper Alpha|status 1
status that cannot tell|--status Gamma Lost|Gamma\tunknown\tits subnet 198.51.100.255 is a broadcast behind the router 192.0.2.254\nLost\tunknown\tits subnet no-such-name does not resolve: Socket Error # 11001: Host not found.\nstatus 3
one name that does not resolve spoils only its machine|--status Alpha Lost Sleeper Beta|Alpha\tup\t192.0.2.11\tAGE\tport unreachable\nLost\tunknown\tits subnet no-such-name does not resolve: Socket Error # 11001: Host not found.\nSleeper\tdown\tno answer to address resolution on rbn-br\nBeta\tup\t192.0.2.12\tAGE\tport unreachable\nstatus 1
a host behind a router by its name|--status Far Gone|Far\tup\t198.51.100.5\tAGE\tport unreachable\nGone\tdown\tno answer behind the router 192.0.2.254\nstatus 1
a name that is not saved|--status Nobody Alpha|Alpha\tup\t192.0.2.11\tAGE\tport unreachable\nrousebeam-wake: Nobody: no machine named "Nobody" in WORK/bin/rousebeam.ini\nstatus 1
CASES

# The same inquiries for scripts: csv and json name every field; a status without an address,
# age or reason leaves that field empty.
while IFS='|' read -r name arguments wanted; do
    # shellcheck disable=SC2086 # the arguments are words
    expect "$name" "$(printf '%b' "$wanted")" "$(run_aged $arguments)"
done <<'CASES'
lookup as csv, beside a failure|--format csv --timeout 1 --lookup alpha 192.0.2.99|name,mac,subnet\nalpha,02-00-00-00-00-11,192.0.2.255\nrousebeam-wake: 192.0.2.99 did not answer on rbn-br\nstatus 1
lookup as json|--format json --lookup 192.0.2.12|[\n{"name": "192.0.2.12", "mac": "02-00-00-00-00-12", "subnet": "192.0.2.255"}\n]\nstatus 0
lookup as tsv|--format tsv --lookup alpha|alpha\t02-00-00-00-00-11\t192.0.2.255\nstatus 0
scan as csv|--format csv --scan 192.0.2.0/25|address,mac,reverse_name,saved_name\n192.0.2.11,02-00-00-00-00-11,alpha,Alpha\n192.0.2.11,02-00-00-00-00-11,alpha,Alias\n192.0.2.12,02-00-00-00-00-12,beta,Beta\nstatus 0
scan as json|--format=json --scan --interface rbn-b0|[\n{"address": "203.0.113.7", "mac": "02-00-00-00-00-07", "reverse_name": "", "saved_name": ""}\n]\nstatus 0
status as csv|--format csv --status Sleeper Alpha Gamma|name,state,address,age,reason\nSleeper,down,,,no answer to address resolution on rbn-br\nAlpha,up,192.0.2.11,AGE,port unreachable\nGamma,unknown,,,its subnet 198.51.100.255 is a broadcast behind the router 192.0.2.254\nstatus 1
status as json|--format json --status Alpha Lost|[\n{"name": "Alpha", "state": "up", "address": "192.0.2.11", "age": "AGE", "reason": "port unreachable"},\n{"name": "Lost", "state": "unknown", "address": "", "age": "", "reason": "its subnet no-such-name does not resolve: Socket Error # 11001: Host not found."}\n]\nstatus 3
quiet json tells by its exit status only|-q --format json --status Sleeper|status 1
CASES

# --add --from saves what --lookup finds, into the user's own list, which starts from the
# administrator's; a host that does not answer saves nothing, not even that first copy.
mkdir "$work/home"
chown 65534:65534 "$work/home"
run_home() {
    local status=0
    setpriv --reuid 65534 --regid 65534 --clear-groups --inh-caps=-all \
        env -u XDG_DATA_HOME HOME="$work/home" "$work/bin/rousebeam-wake" "$@" >"$work/out" \
        2>"$work/err" || status=$?
    cat "$work/out" "$work/err"
    echo "status $status"
}
while IFS='|' read -r name arguments wanted; do
    # shellcheck disable=SC2086 # the arguments are words
    expect "$name" "$(printf '%b' "$wanted")" "$(run_home $arguments)"
done <<'CASES'
add from a host that does not answer|--add Far --from 192.0.2.99 --timeout 1|rousebeam-wake: 192.0.2.99 did not answer on rbn-br\nstatus 1
add from a host behind a router|--add Gam --from 198.51.100.5|rousebeam-wake: 198.51.100.5: its MAC cannot be seen from here: it is reached through the router 192.0.2.254 on rbn-br\nstatus 1
CASES
expect "a failed add writes no list" "" \
    "$(find "$work/home" -type f)"
expect "add from a host that is up" \
    "added Nas
status 0
updated nas
status 0" \
    "$(run_home --add Nas --from beta; run_home --add nas --from 192.0.2.12 --timeout 5)"
expect "the added machine saved with the host's MAC and directed broadcast" \
    "Alpha${T}02-00-00-00-00-11${T}192.0.2.255
Beta${T}02:00:00:00:00:12${T}255.255.255.255
Alias${T}02-00-00-00-00-11${T}192.0.2.11
Sleeper${T}02-00-00-00-00-99${T}192.0.2.255
Gamma${T}02-00-00-00-00-05${T}198.51.100.255
Lost${T}02-00-00-00-00-33${T}no-such-name
Six${T}02-00-00-00-00-66${T}2001:db8:1::11
Far${T}02-00-00-00-00-05${T}gamma
Gone${T}02-00-00-00-00-06${T}gone
Wall${T}02-00-00-00-00-13${T}192.0.2.255
Low${T}02-00-00-00-02-01${T}10.20.3.255
High${T}02-00-00-00-02-03${T}10.20.0.0
Nas${T}02-00-00-00-00-12${T}192.0.2.255
status 0" \
    "$(run_home --list)"

ip link add rbn-big type veth peer name rbn-big1
ip addr add 198.18.0.1/16 dev rbn-big
ip link set rbn-big up
expect "scan of a network larger than the bound" \
    "rousebeam-wake: 198.18.0.0/16 has 65534 addresses, more than 1024: give a part of it, such as 198.18.0.0/22
status 1" \
    "$(run --scan 198.18.0.0/16)"
ip link del rbn-big

# The UDP payloads to port 9 seen on an interface while the command runs.
sniffed() {  # interface, then the command's arguments
    local interface=$1
    shift
    rm -f "$work/ready"
    "$probe" capture "$interface" 9 1500 >"$work/sniffed" 2>"$work/ready" &
    local capture=$!
    until [[ -s $work/ready ]]; do sleep 0.01; done
    run "$@" >"$work/run"
    wait "$capture"
    cat "$work/run"
    sort "$work/sniffed" | uniq -c | sed -E 's/^ +//'
}
payload() {  # MAC as 12 hex digits
    local hex="00${1}0074FFFFFFFFFFFF"
    for _ in {1..16}; do hex+=$1; done
    echo "${hex}400090904000"
}
hexline() {  # MAC as 12 hex digits: the payload as --verbose shows it
    payload "$1" | sed -E 's/../ &/g; s/^/ /' | tr 'A-F' 'a-f'
}

expect "dry run sends nothing" \
    "Alpha: would wake 02:00:00:00:00:11 by a datagram to 192.0.2.255 port 9
  192.0.2.255 port 9 leaves by rbn-br from 192.0.2.1: the directed broadcast of 192.0.2.0/24
$(hexline 020000000011)
status 0" \
    "$(sniffed rbn-br --dry-run --port 9 Alpha)"
expect "the same wake sent" \
    "Alpha: wake datagram for 02:00:00:00:00:11 sent to 192.0.2.255 port 9
status 0
1 $(payload 020000000011)" \
    "$(sniffed rbn-br --port 9 Alpha)"

while IFS='|' read -r name arguments wanted; do
    # shellcheck disable=SC2086
    expect "$name" "$(printf '%b' "$wanted")" \
        "$(run $arguments | grep -v '^  [0-9a-f][0-9a-f] ' | sed -E 's/\((FAILED|INCOMPLETE)\)/(none)/')"
done <<'CASES'
verbose on the second network|-v --port 9 --mac 020000000007 --host 203.0.113.7|020000000007: wake datagram for 02:00:00:00:00:07 sent to 203.0.113.7 port 9\n  203.0.113.7 port 9 leaves by rbn-b0 from 203.0.113.1: a single host on 203.0.113.0/24\n  left for 02:00:00:00:00:07, the MAC of 203.0.113.7 on rbn-b0\nstatus 0
verbose of the limited broadcast|-v --port 9 Beta|Beta: wake datagram for 02:00:00:00:00:12 sent to 255.255.255.255 port 9\n  255.255.255.255 port 9 leaves by rbn-br from 192.0.2.1: the limited broadcast\nrousebeam-wake: warning: 255.255.255.255 leaves by rbn-br only; for the other networks use 203.0.113.255 or --interface rbn-b0\nstatus 0
verbose behind a router|-v --port 9 Gamma|Gamma: wake datagram for 02:00:00:00:00:05 sent to 198.51.100.255 port 9\n  198.51.100.255 port 9 leaves by rbn-br from 192.0.2.1: an address behind the router 192.0.2.254\n  left for 02:00:00:00:00:fe, the MAC of 192.0.2.254 on rbn-br\nrousebeam-wake: warning: 198.51.100.255 is behind the router 192.0.2.254, which must forward the wake (a directed broadcast it allows, or a forwarded port)\nstatus 0
a dry run guesses nothing of a single host|-n --port 9 --mac 020000000077 --host 192.0.2.77|020000000077: would wake 02:00:00:00:00:77 by a datagram to 192.0.2.77 port 9\n  192.0.2.77 port 9 leaves by rbn-br from 192.0.2.1: a single host on 192.0.2.0/24\nstatus 0
a dropped unicast wake fails with verbose|-v --port 9 --mac 020000000077 --host 192.0.2.77|020000000077: wake datagram for 02:00:00:00:00:77 sent to 192.0.2.77 port 9\n  192.0.2.77 port 9 leaves by rbn-br from 192.0.2.1: a single host on 192.0.2.0/24\nrousebeam-wake: 020000000077: dropped: nobody answered address resolution for 192.0.2.77 on rbn-br, as a sleeping machine does not; to reach it: rousebeam-wake --mac 02:00:00:00:00:77 --host 192.0.2.255 --port 9, or rousebeam-wake --mac 02:00:00:00:00:77 --host 255.255.255.255 --interface rbn-br --port 9\nstatus 1
a dry run never waits|-n --port 9 Alpha --wait 192.0.2.99:22 --timeout 30|Alpha: would wake 02:00:00:00:00:11 by a datagram to 192.0.2.255 port 9\n  192.0.2.255 port 9 leaves by rbn-br from 192.0.2.1: the directed broadcast of 192.0.2.0/24\nstatus 0
verbose of a name with two addresses|-n --port 9 --mac 020000000011 --host twice|020000000011: would wake 02:00:00:00:00:11 by a datagram to twice (192.0.2.11) port 9\n  192.0.2.11 port 9 leaves by rbn-br from 192.0.2.1: a single host on 192.0.2.0/24; twice also resolves to 192.0.2.12\nstatus 0
dry run of a name that does not resolve|-n Lost|rousebeam-wake: Lost: Socket Error # 11001: Host not found.\nstatus 1
CASES

expect "IPv6 wake, byte for byte" \
    "020000000011: wake datagram for 02:00:00:00:00:11 sent to 2001:db8:1::11 port 9
status 0
1 $(payload 020000000011)" \
    "$(sniffed valpha --port 9 --mac 020000000011 --host 2001:db8:1::11)"
expect "IPv6 wake of a saved machine" \
    "Six: wake datagram for 02:00:00:00:00:66 sent to 2001:db8:1::11 port 9
status 0
1 $(payload 020000000066)" \
    "$(sniffed valpha --port 9 Six)"
expect "a name with IPv6 addresses only wakes over IPv6" \
    "020000000011: wake datagram for 02:00:00:00:00:11 sent to six-only (2001:db8:1::11) port 9
status 0
1 $(payload 020000000011)" \
    "$(sniffed valpha --port 9 --mac 020000000011 --host six-only)"
expect "IPv6 wake to all nodes of a link" \
    "020000000012: wake datagram for 02:00:00:00:00:12 sent to ff02::1 port 9 on rbn-br
status 0
1 $(payload 020000000012)" \
    "$(sniffed vbeta --port 9 --interface rbn-br --mac 020000000012 --host ff02::1)"
expect "IPv6 wait" \
    "020000000011: wake datagram for 02:00:00:00:00:11 sent to 2001:db8:1::11 port 9
[2001:db8:1::11]:22 answered
status 0" \
    "$(run --port 9 --mac 020000000011 --host 2001:db8:1::11 --wait '[2001:db8:1::11]:22')"

while IFS='|' read -r name arguments wanted; do
    # shellcheck disable=SC2086
    expect "$name" "$(printf '%b' "$wanted")" "$(run $arguments | grep -v '^  [0-9a-f][0-9a-f] ')"
done <<'CASES'
verbose over IPv6|-n --port 9 --mac 020000000011 --host 2001:db8:1::11|020000000011: would wake 02:00:00:00:00:11 by a datagram to 2001:db8:1::11 port 9\n  2001:db8:1::11 port 9 leaves by rbn-br from 2001:db8:1::1: a single host on 2001:db8:1::/64\nstatus 0
verbose to all nodes of a link|-n --port 9 --interface rbn-br --mac 020000000011 --host ff02::1|020000000011: would wake 02:00:00:00:00:11 by a datagram to ff02::1 port 9 on rbn-br\n  ff02::1 port 9 leaves by rbn-br from fe80::ff:fe00:1: an IPv6 multicast group\nstatus 0
CASES

# A reader that is gone does not stop the wakes: each is sent, the failed write told once.
rm -f "$work/ready"
"$probe" capture rbn-br 9 1500 >"$work/sniffed" 2>"$work/ready" &
capture=$!
until [[ -s $work/ready ]]; do sleep 0.01; done
status=0
{
    sleep 0.3
    setpriv --reuid 65534 --regid 65534 --clear-groups --inh-caps=-all env -u HOME \
        "$work/bin/rousebeam-wake" --port 9 Alpha Alias Sleeper 2>"$work/piped" || status=$?
    echo "status $status" >>"$work/piped"
} | true
wait "$capture"
expect "a closed pipe stops no wake" \
    "rousebeam-wake: cannot write to standard output: Broken pipe
status 1
3" \
    "$(cat "$work/piped"; wc -l <"$work/sniffed")"

# An old entry of a host that is up: its ICMP answer to the scan's datagram, which went to the
# entry's MAC, tells at once, where the kernel would ask again only after its first-probe delay.
echo 5 >/proc/sys/net/ipv4/neigh/rbn-br/delay_first_probe_time
ip neigh replace 192.0.2.12 lladdr 02:00:00:00:00:12 dev rbn-br nud stale
started=$(date +%s%N)
# With the home Nas was saved in: a packaged build keeps it in the user's own list.
result=$(run_home --scan 192.0.2.0/25)
took=$((($(date +%s%N) - started) / 1000000))
expect "scan beside an old entry of a host that is up" \
    "192.0.2.11${T}02-00-00-00-00-11${T}alpha${T}Alpha
192.0.2.11${T}02-00-00-00-00-11${T}alpha${T}Alias
192.0.2.12${T}02-00-00-00-00-12${T}beta${T}Beta
192.0.2.12${T}02-00-00-00-00-12${T}beta${T}Nas
status 0
in time" \
    "$result
$( ((took < 4000)) && echo "in time" || echo "took $took ms")"
echo 1 >/proc/sys/net/ipv4/neigh/rbn-br/delay_first_probe_time

# Status asked again at once, as a script's loop does: each call probes afresh, so an entry the
# first call left REACHABLE neither hides a machine nor passes for one.
expect "status twice in a row, the same each time" \
    "Alpha${T}up${T}192.0.2.11${T}AGE${T}port unreachable
Sleeper${T}down${T}no answer to address resolution on rbn-br
status 1
Alpha${T}up${T}192.0.2.11${T}AGE${T}port unreachable
Sleeper${T}down${T}no answer to address resolution on rbn-br
status 1" \
    "$(run_aged --status Alpha Sleeper; run_aged --status Alpha Sleeper)"

started=$(date +%s%N)
result=$(run --lookup 192.0.2.99 --timeout 30)
took=$((($(date +%s%N) - started) / 1000000))
expect "a lookup ends when address resolution failed" \
    "rousebeam-wake: 192.0.2.99 did not answer on rbn-br
status 1
in time" \
    "$result
$( ((took < 6000)) && echo "in time" || echo "took $took ms")"

# A firewall that drops everything still answers address resolution: up on the kernel's word.
if command -v nft >/dev/null; then
    add_host wall 02:00:00:00:00:13 "ip addr add 192.0.2.13/24 dev eth0; ip link set eth0 up;
        nft add table inet wall; nft add chain inet wall in \
        '{ type filter hook input priority 0; policy drop; }'"
    ip link set vwall master rbn-br up
    expect "a host behind a firewall that drops everything" \
        "Wall${T}up${T}192.0.2.13${T}AGE${T}neighbour confirmation
status 0" \
        "$(run_aged --status Wall)"
else
    echo "skip a host behind a firewall that drops everything: no nft"
fi

# A /22 with hosts at both ends and one between: every host is asked, in every run.
ip link add rbn-wide type bridge
ip addr add 10.20.0.1/22 dev rbn-wide
ip link set rbn-wide up
add_host low 02:00:00:00:02:01 "ip addr add 10.20.0.2/22 dev eth0; ip link set eth0 up"
add_host mid 02:00:00:00:02:02 "ip addr add 10.20.1.200/22 dev eth0; ip link set eth0 up"
add_host high 02:00:00:00:02:03 "ip addr add 10.20.3.254/22 dev eth0; ip link set eth0 up"
for port in vlow vmid vhigh; do
    ip link set "$port" master rbn-wide up
done
expect "status on a /22, found by their MACs" \
    "Low${T}up${T}10.20.0.2${T}AGE${T}neighbour confirmation
High${T}up${T}10.20.3.254${T}AGE${T}neighbour confirmation
status 0" \
    "$(run_aged --status Low High --timeout 30)"
expect "scan of a /22, hosts at both ends" \
    "10.20.0.2${T}02-00-00-00-02-01${T}${T}Low
10.20.1.200${T}02-00-00-00-02-02${T}${T}
10.20.3.254${T}02-00-00-00-02-03${T}${T}High
status 0" \
    "$(run --scan --interface rbn-wide --timeout 30)"
expect "a scan cut short by its timeout says what it did not ask" \
    "rousebeam-wake: 10.20.0.0/22: N addresses not decided, from A: the timeout of 1 s came first
status 1" \
    "$(run --scan 10.20.0.0/22 --timeout 1 | grep -v '^10\.20\.' |
        sed -E 's/[0-9]+ addresses not decided, from [0-9.]+/N addresses not decided, from A/')"

# A host whose link goes down reads as down once the kernel's own probes of its old entry fail:
# right after, with no wait for the entry to age.
ip link set vbeta down
expect "status after the link went down" \
    "Beta${T}down${T}no answer to address resolution on rbn-br
status 1" \
    "$(run_aged --status Beta)"

# A name server that never answers: the wait still ends at its timeout.
printf 'hosts: dns\n' >"$work/nsswitch.conf"
printf 'nameserver 192.0.2.53\noptions timeout:5 attempts:2\n' >"$work/resolv.conf"
mount --bind "$work/resolv.conf" /etc/resolv.conf
started=$(date +%s%N)
result=$(run --port 9 --mac 020000000011 --host nas.example --timeout 2)
took=$((($(date +%s%N) - started) / 1000000))
expect "a wake's name lookup ends at its timeout" \
    "rousebeam-wake: 020000000011: nas.example did not resolve in time.
status 1
in time" \
    "$result
$( ((took < 3500)) && echo "in time" || echo "took $took ms")"
started=$(date +%s%N)
result=$(run --port 9 -q Alpha --wait nas.example:22 --timeout 2)
took=$((($(date +%s%N) - started) / 1000000))
expect "a resolver that does not answer keeps the timeout" \
    "rousebeam-wake: nas.example did not resolve within 2 s
status 1
in time" \
    "$result
$( ((took < 3500)) && echo "in time" || echo "took $took ms")"

# Not the network, but the same user without a home: --list-path names only a file that is
# read, the administrator's list beside the program, and prints it unescaped for $(...).
mkdir "$work/admin\\folder"
cp "$wake" "$work/admin\\folder/rousebeam-wake"
list_path() {
    setpriv --reuid 65534 --regid 65534 --clear-groups --inh-caps=-all env -u HOME \
        "$work/admin\\folder/rousebeam-wake" --list-path 2>&1 || echo "status $?"
}
expect "no list to name without a home" \
    "rousebeam-wake: no list to read: no home folder to keep one in, and no list of the administrator's beside the program
status 1" \
    "$(list_path)"
printf '[Lab]\nMAC=001122334455\nSubnet=192.0.2.255\n' >"$work/admin\\folder/rousebeam.ini"
expect "the administrator's list, as it is" "$work/admin\\folder/rousebeam.ini" "$(list_path)"

echo "$passes passed, $failures failed"
((failures == 0))
