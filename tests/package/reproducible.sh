#!/usr/bin/env bash
# The two builds of build_packages.sh, from two checkouts of one tree at different paths and
# times with different umasks, time zones and locales, give packages and source packages of the
# same bytes, as Debian's reproducible builds check them. Run by `scripts/dev reproducible`.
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
# The source package too: the same tree gives the same tarball whatever the umask and the times
# of the checkout, its folders and files as a umask of 022 makes them.
sources=$(cd "$first" && echo *.dsc *.tar.xz)
expect "the same source package" "$sources" "$(cd "$second" && echo *.dsc *.tar.xz)"
for file in $sources; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "ok   $file is the same bytes"
    else
        echo "FAIL $file differs"
        failures=$((failures + 1))
        diff <(tar -tvJf "$first"/*.tar.xz) <(tar -tvJf "$second"/*.tar.xz) | head -20 || true
    fi
done
expect "the source's modes under umask 002: folders 0755, files 0644 or 0755" "" \
    "$(tar -tvJf "$second"/*.tar.xz | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/')"
((failures == 0))
