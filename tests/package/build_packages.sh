#!/usr/bin/env bash
# Builds the Debian package twice with `scripts/dev package`, as two people would from their own
# checkouts: trees copied at different times, built in folders of different path lengths, one
# after the other with different umasks, time zones and locales. The package test checks the
# first build; the reproducibility test compares the two. No compiler cache: a hit from one
# build would hide the other's output.
#   build_packages.sh SOURCE_DIR OUTPUT_DIR
# OUTPUT_DIR/first and OUTPUT_DIR/second then hold each build's packages, OUTPUT_DIR/first.log
# and OUTPUT_DIR/second.log its output.
set -euo pipefail
source_dir=$(realpath "$1")
output=$2
for tool in dpkg-deb dpkg-buildpackage dh; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

rm -rf "$output"
mkdir -p "$output"
build() {  # tree umask time-zone locale name folder
    # scripts/dev package builds in FOLDER/rousebeam: the two folders differ in length.
    (
        umask "$2"
        env -u SOURCE_DATE_EPOCH -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_C_COMPILER_LAUNCHER \
            -u DEB_BUILD_OPTIONS CCACHE_DISABLE=1 TZ="$3" LC_ALL="$4" \
            "$1/scripts/dev" package "$6"
    ) >"$output/$5.log" 2>&1 || {
        cat "$output/$5.log"
        echo "FAIL: scripts/dev package in $1"
        exit 1
    }
    # The packages under a name the tests know, whatever folder built them.
    [[ $6 == "$output/$5" ]] || mv "$6" "$output/$5"
}
build "$first" 022 UTC C.UTF-8 first "$output/first"
build "$second" 002 Pacific/Kiritimati C second "$work/a-longer-folder/for-the-second-build"
echo "ok   two packages built"
