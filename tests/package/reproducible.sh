#!/usr/bin/env bash
# The two builds of build_packages.sh, from two checkouts of one tree at different paths and
# times with different umasks, time zones and locales, give packages of the same bytes, as
# Debian's reproducible builds check them. Run by `scripts/dev reproducible`.
#   reproducible.sh PACKAGES_DIR
set -euo pipefail
packages_dir=$1
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }
[[ -d $packages_dir/first && -d $packages_dir/second ]] || {
    echo "SKIP: no packages built (see build_packages.sh)"
    exit 77
}
# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"

first=$packages_dir/first
second=$packages_dir/second
expect "two builds of the same tree" "$(cat "$first.tree")" "$(cat "$second.tree")"
packages=$(cd "$first" && echo *.deb)
expect "the same packages" "$packages" "$(cd "$second" && echo *.deb)"
for package in $packages; do
    if cmp -s "$first/$package" "$second/$package"; then
        echo "ok   $package is the same bytes"
    else
        echo "FAIL $package differs"
        failures=$((failures + 1))
        if command -v diffoscope >/dev/null; then
            diffoscope "$first/$package" "$second/$package" | head -100 || true
        else
            diff <(dpkg-deb --contents "$first/$package") \
                <(dpkg-deb --contents "$second/$package") || true
        fi
    fi
    # A umask that lets the group write reaches no folder or file of the package.
    expect "$package: nothing the group or others may write" "" \
        "$(dpkg-deb --contents "$second/$package" | awk '$1 !~ /^l/ && $1 ~ /^.....w|^........w/')"
done
((failures == 0))
