#!/usr/bin/env bash
# `rousebeam-wake NAME` as the Debian package builds it, with the shared C++ library, timed
# by wake_process.sh beside the project's own build and held to the C++ build of the reading
# sender (reference_read_send.cpp), compiled and linked with the package build's flags as
# dpkg-buildflags gives them. Makes the package with `scripts/dev package` in BUILD_DIR/package
# first.
#   bench/cli/packaged_wake.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(realpath "$1")
source_dir=$(realpath "$(dirname "$0")/../..")
"$source_dir/scripts/dev" package "$build/package" >"$build/package.log" 2>&1 || {
    tail -40 "$build/package.log" >&2
    echo "scripts/dev package failed; the whole log is $build/package.log" >&2
    exit 1
}
# shellcheck source=bench/support.bash
source "$source_dir/bench/support.bash"
bench_work
dpkg-deb --extract "$build/package/rousebeam_"*"_$(dpkg --print-architecture).deb" "$work"
flags() {  # CXXFLAGS|CPPFLAGS|LDFLAGS, as debian/rules has them
    DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"
}
# shellcheck disable=SC2046 # each flag its own word
g++ -std=c++20 $(flags CPPFLAGS) $(flags CXXFLAGS) $(flags LDFLAGS) \
    -o "$work/reference_read_send_cxx" "$source_dir/bench/cli/reference_read_send.cpp"
"$source_dir/bench/cli/wake_process.sh" "$build" "${2:-201}" "$work/usr/bin/rousebeam-wake" \
    "$work/reference_read_send_cxx"
