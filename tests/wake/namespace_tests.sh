#!/usr/bin/env bash
# Real network failures and a real broadcast, each inside a network namespace
# made here, so nothing leaves this machine and the system resolver is never
# asked about made-up names. Needs root for the namespaces; skips without.
set -euo pipefail

probe=$1
skip=77
if ! unshare -n -m --propagation private true 2>/dev/null; then
    echo "SKIP: cannot create network and mount namespaces (needs root)"
    exit $skip
fi

# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"

# Runs the rest of the arguments in a new network and mount namespace, with
# the resolver configured by $work/nsswitch.conf and $work/resolv.conf.
in_namespace() {
    # shellcheck disable=SC2016 # expanded by the inner shell, inside the namespace
    unshare -n -m --propagation private bash -c '
        mount --bind "$0/nsswitch.conf" /etc/nsswitch.conf
        mount --bind "$0/resolv.conf" /etc/resolv.conf
        mount --bind "$0/hosts" /etc/hosts
        ip link set lo up
        "$@"' "$work" "$@"
}

printf 'hosts: files\n' >"$work/nsswitch.conf"
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' >"$work/resolv.conf"
printf '127.0.0.1 localhost\n127.0.0.9 wake-target\n' >"$work/hosts"

expect "no route gives network unreachable" \
    $'EIdSocketError|Socket Error # 10051\\r\\nNetwork is unreachable.\nleaked-descriptors=0' \
    "$(unshare -n "$probe" send 00-11-22-33-44-55 192.0.2.1)"

for host in no-such-machine 1.2.3.4.5 192.168.1.256 ""; do
    expect "unknown host '$host'" \
        $'EIdSocketError|Socket Error # 11001\\r\\nHost not found.\nleaked-descriptors=0' \
        "$(in_namespace "$probe" send 001122334455 "$host")"
done

# A name the resolver knows: the datagram goes to its address.
# shellcheck disable=SC2016
expect "known host name" \
    $'ok\nleaked-descriptors=0\n00001122334455007' \
    "$(in_namespace bash -c '
        "$0" receive 127.0.0.9 1000 >"$1/received" 2>"$1/ready" &
        until [[ -s $1/ready ]]; do sleep 0.01; done
        "$0" send 00:11:22:33:44:55 wake-target
        wait
        cut -c1-17 "$1/received"' "$probe" "$work")"

printf 'hosts: dns\n' >"$work/nsswitch.conf"
expect "resolver that does not answer" \
    $'EIdSocketError|Socket Error # -3\\r\\nTemporary failure in name resolution\nleaked-descriptors=0' \
    "$(in_namespace "$probe" send 001122334455 wake-target)"

# A true broadcast over a veth pair: it arrives only if SO_BROADCAST was set,
# since the same send without it is refused.
# shellcheck disable=SC2016
expect "broadcast over a veth pair" \
    $'ok\nleaked-descriptors=0\nEACCES\n1' \
    "$(unshare -n bash -c '
        ip link add rb0 type veth peer name rb1
        ip addr add 192.0.2.1/24 dev rb0
        ip link set rb0 up; ip link set rb1 up; ip link set lo up
        "$0" receive 0.0.0.0 1000 >"$1/broadcast" 2>"$1/broadcast-ready" &
        until [[ -s $1/broadcast-ready ]]; do sleep 0.01; done
        "$0" send 0011.2233.4455 192.0.2.255
        "$0" send-plain 192.0.2.255
        wait
        grep -c "^000011223344550074FFFFFFFFFFFF0011223344550011" "$1/broadcast"' "$probe" "$work")"

echo "$passes passed, $failures failed"
((failures == 0))
