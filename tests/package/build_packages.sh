#!/usr/bin/env bash
# Builds the Debian package with `scripts/dev package`, as two people would from their own
# checkouts: the first and the second build from trees copied at different times, built in
# folders of different path lengths with different umasks, time zones and locales. The ctest
# package_build makes the first, which the package test checks; `scripts/dev reproducible`
# makes the second and compares the two (reproducible.sh). No compiler cache: a hit from one
# build would hide the other's output.
#   build_packages.sh SOURCE_DIR OUTPUT_DIR first|second...
# OUTPUT_DIR/NAME then holds each build's packages, OUTPUT_DIR/NAME.log its output and
# OUTPUT_DIR/NAME.tree the checksum of the tree it was built from, which tells whether an
# earlier first build is of the same tree.
set -euo pipefail
source_dir=$(realpath "$1")
# Absolute: each build runs from its own copy of the tree.
output=$(realpath -m "$2")
shift 2
(($# > 0)) || { echo "usage: build_packages.sh SOURCE_DIR OUTPUT_DIR first|second..." >&2; exit 2; }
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
tree_checksum() {  # tree
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum | sha256sum | cut -d' ' -f1)
}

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
    tree_checksum "$1" >"$output/$5.tree"
}
for name in "$@"; do
    rm -rf "${output:?}/$name" "$output/$name.log" "$output/$name.tree"
    case $name in
    first)
        copy_tree "$work/a/rousebeam"
        build "$work/a/rousebeam" 022 UTC C.UTF-8 first "$output/first"
        ;;
    second)
        tree=$work/another-checkout/of-the-same/sources
        copy_tree "$tree"
        # Checked out at another time, before the changelog's.
        find "$tree" -exec touch -h -d '2001-02-03 04:05:06' {} +
        build "$tree" 002 Pacific/Kiritimati C second "$work/a-longer-folder/for-the-second-build"
        ;;
    *)
        echo "build_packages.sh: no build named $name" >&2
        exit 2
        ;;
    esac
    echo "ok   the $name package built"
done
