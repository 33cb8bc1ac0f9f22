# Hosts of a test's own, each in a network namespace of its own behind a veth pair, and a
# resolver that reads only a hosts file. Sourced by the scripts that build test networks; the
# caller declares hosts=() and kills "${hosts[@]}" when it ends.

# name, MAC, then commands run in the host's namespace, where its end of the pair is eth0. Our
# end is v<name>; <name>_pid holds the process that keeps the namespace.
add_host() {
    local name=$1 mac=$2
    shift 2
    unshare -n sleep 3600 &
    local pid=$!
    hosts+=("$pid")
    # Its own namespace only once unshare has run.
    until [[ $(readlink "/proc/$pid/ns/net") != "$(readlink /proc/self/ns/net)" ]]; do
        sleep 0.01
    done
    ip link add "v$name" type veth peer name "p$name"
    ip link set "p$name" netns "$pid"
    nsenter -t "$pid" -n sh -c "ip link set lo up; ip link set p$name name eth0 address $mac; $*"
    printf -v "${name}_pid" '%s' "$pid"
}

# In this mount namespace, names resolve only through a hosts file of these lines, kept in the
# folder.
use_hosts_file() {  # folder, lines...
    local folder=$1
    shift
    printf 'hosts: files\n' >"$folder/nsswitch.conf"
    printf '%s\n' "$@" >"$folder/hosts"
    mount --bind "$folder/nsswitch.conf" /etc/nsswitch.conf
    mount --bind "$folder/hosts" /etc/hosts
}
