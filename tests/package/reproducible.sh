#!/usr/bin/env bash
# Two copies of the tree, as two people would check it out: at paths of different lengths, with
# files of different times, built one after the other with different umasks, time zones and
# locales by `scripts/dev package`, give packages of the same bytes, as Debian's reproducible
# builds check them. No compiler cache: a hit from one build would hide the other's output.
#   reproducible.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
for tool in dpkg-deb dpkg-buildpackage dh; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"

copy_tree() {  # destination
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' file; do
                [[ -f $file || -L $file ]] && printf '%s\0' "$file"
            done | tar --null --files-from=- -cf -) | tar -C "$1" -xf -
    else
        (cd "$source_dir" && find . \( -name .git -o -name 'build*' -o -name 'obj-*' \) -prune \
            -o \( -type f -o -type l \) -printf '%P\0' | tar --null --files-from=- -cf -) |
            tar -C "$1" -xf -
    fi
}
first=$work/a/rousebeam
second=$work/another-checkout/of-the-same/sources
copy_tree "$first"
copy_tree "$second"
# The second was checked out at another time, before the changelog's.
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +

build() {  # tree umask time-zone locale output
    (
        umask "$2"
        env -u SOURCE_DATE_EPOCH -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
            -u DEB_BUILD_OPTIONS CCACHE_DISABLE=1 TZ="$3" LC_ALL="$4" \
            "$1/scripts/dev" package "$5"
    ) >"$5.log" 2>&1 || {
        cat "$5.log"
        echo "FAIL: scripts/dev package in $1"
        exit 1
    }
}
build "$first" 022 UTC C.UTF-8 "$work/first"
build "$second" 002 Pacific/Kiritimati C "$work/second"

packages=$(cd "$work/first" && echo *.deb)
expect "the same packages" "$packages" "$(cd "$work/second" && echo *.deb)"
for package in $packages; do
    if cmp -s "$work/first/$package" "$work/second/$package"; then
        echo "ok   $package is the same bytes"
    else
        echo "FAIL $package differs"
        failures=$((failures + 1))
        if command -v diffoscope >/dev/null; then
            diffoscope "$work/first/$package" "$work/second/$package" | head -100 || true
        else
            diff <(dpkg-deb --contents "$work/first/$package") \
                <(dpkg-deb --contents "$work/second/$package") || true
        fi
    fi
    # A umask that lets the group write reaches no folder or file of the package.
    expect "$package: nothing the group or others may write" "" \
        "$(dpkg-deb --contents "$work/second/$package" | awk '$1 !~ /^l/ && $1 ~ /^.....w|^........w/')"
done
((failures == 0))
