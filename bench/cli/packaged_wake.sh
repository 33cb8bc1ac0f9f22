#!/usr/bin/env bash
# `rousebeam-wake NAME` as the Debian package builds it, with the shared C++ library, timed
# by wake_process.sh beside the project's own build and the minimal C sender. Makes the
# package with `scripts/dev package` in BUILD_DIR/package first.
#   bench/cli/packaged_wake.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
"$source_dir/scripts/dev" package "$build/package" >"$build/package.log" 2>&1 || {
    tail -40 "$build/package.log" >&2
    echo "scripts/dev package failed; the whole log is $build/package.log" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$build/package/rousebeam_"*"_$(dpkg --print-architecture).deb" "$work"
"$source_dir/bench/cli/wake_process.sh" "$build" "${2:-201}" "$work/usr/bin/rousebeam-wake"
