#!/usr/bin/env bash
# The Debian package as `scripts/dev package` makes it through dpkg-buildpackage (built by
# build_packages.sh): named after the project's version, lintian clean with its source package,
# the expected files and nothing else, dependencies found by dpkg-shlibdeps; then installed in a
# throwaway root, never the machine's own, tried there by the autopkgtest, and purged again.
#   package.sh SOURCE_DIR PACKAGE_DIR BUILD_LOG VERSION
set -euo pipefail
source_dir=$1
build=$2
build_log=$3
version=$4
for tool in dpkg-deb dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[[ -d $build && -f $build_log ]] || { echo "SKIP: no package built (see the test package_build)"; exit 77; }
# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"

architecture=$(dpkg --print-architecture)
package=$build/rousebeam_${version}_$architecture.deb
expect "the package and its debug symbols, named after the project's version" \
    "$build/rousebeam-dbgsym_${version}_$architecture.deb $package" "$(echo "$build"/*.deb)"
[[ -f $package ]] || exit 1
expect "the source package" "$build/rousebeam_$version.dsc" "$(echo "$build"/*.dsc)"
expect "members compressed as Debian's are" $'debian-binary\ncontrol.tar.xz\ndata.tar.xz' \
    "$(ar t "$package")"

field() { dpkg-deb --field "$package" "$1"; }
expect "package" rousebeam "$(field Package)"
expect "version" "$version" "$(field Version)"
expect "section" net "$(field Section)"
expect "priority" optional "$(field Priority)"
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6; do
    [[ $depends == *"$library ("* ]] || {
        echo "FAIL Depends lacks $library: $depends"
        failures=$((failures + 1))
    }
done
expect "recommends" "qt6-translations-l10n, qt6-wayland" "$(field Recommends)"
description=$(field Description)
expect "a synopsis and a long description" "wake computers over the local network" \
    "$(head -1 <<<"$description")"
(($(wc -l <<<"$description") > 3)) || { echo "FAIL short description"; failures=$((failures + 1)); }

# What lintian says of the source and the binary packages, but for its remark on running as
# root. Informational tags are fine.
lintian --fail-on error,warning --pedantic "$build/rousebeam_${version}_$architecture.changes" \
    >"$work/lintian" 2>&1 || {
    echo "FAIL lintian"
    failures=$((failures + 1))
}
grep -v 'running with root privileges' "$work/lintian" || true

expected_files=(
    usr/bin/rousebeam
    usr/bin/rousebeam-wake
    usr/share/applications/org.rousebeam.Rousebeam.desktop
    usr/share/bash-completion/completions/rousebeam-wake
    usr/share/doc/rousebeam/NEWS.Debian.gz
    usr/share/doc/rousebeam/README
    usr/share/doc/rousebeam/changelog.gz
    usr/share/doc/rousebeam/copyright
    usr/share/icons/hicolor/128x128/apps/rousebeam.png
    usr/share/icons/hicolor/16x16/apps/rousebeam.png
    usr/share/icons/hicolor/256x256/apps/rousebeam.png
    usr/share/icons/hicolor/32x32/apps/rousebeam.png
    usr/share/icons/hicolor/48x48/apps/rousebeam.png
    usr/share/icons/hicolor/64x64/apps/rousebeam.png
    usr/share/icons/hicolor/scalable/apps/rousebeam.svg
    usr/share/man/man1/rousebeam-wake.1.gz
    usr/share/man/man1/rousebeam.1.gz
    usr/share/metainfo/org.rousebeam.Rousebeam.metainfo.xml
)
contents=$(dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
expect "the files of the package" "$(printf '%s\n' "${expected_files[@]}" | sort)" "$contents"

# Debian's optimisation flags as they are: every compiler call of the build, which debhelper
# shows whole, has dpkg-buildflags' -O2 and no other optimisation level after it.
compiles=$(grep -E '(c\+\+|g\+\+|clang\+\+) .* -c [^ ]+\.cpp$' "$build_log" || true)
(($(wc -l <<<"$compiles") > 20)) || { echo "FAIL the build log shows no compiler calls"; failures=$((failures + 1)); }
expect "compiler calls with an optimisation level other than -O2" "" \
    "$(grep -E -- ' -O([013sgz]|fast)( |$)' <<<"$compiles" | head -3)"
expect "compiler calls without -O2" "" "$(grep -v -- ' -O2 ' <<<"$compiles" | head -3)"

mkdir "$work/contents"
dpkg-deb --extract "$package" "$work/contents"
wake=$work/contents/usr/bin/rousebeam-wake
# The C++ library as Debian's policy asks: shared, so that its security updates reach the program.
expect "rousebeam-wake uses the shared C++ library" 1 \
    "$(readelf --dynamic "$wake" | grep -c 'NEEDED.*\[libstdc++\.so\.6\]')"
expect "rousebeam-wake --version" "rousebeam-wake $version" "$("$wake" --version)"
expect "the metainfo's release" "1" \
    "$(grep -c "<release version=\"$version\" date=\"" \
        "$work/contents/usr/share/metainfo/org.rousebeam.Rousebeam.metainfo.xml")"
expect "the changelog's entry" "rousebeam ($version) unstable; urgency=medium" \
    "$(gzip -dc "$work/contents/usr/share/doc/rousebeam/changelog.gz" | head -1)"
expect "the copyright file's format" \
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    "$(head -1 "$work/contents/usr/share/doc/rousebeam/copyright")"

# Installed and purged in a root of its own: dpkg's database there starts empty, so nothing
# of the machine's own packages, triggers or files takes part.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
in_root=(dpkg --root="$root" --force-depends --force-not-root --log=/dev/null)
if ((EUID != 0)); then
    # Files owned by root need a user namespace where this user is root.
    unshare --map-root-user true 2>/dev/null || { echo "SKIP: no user namespace for dpkg --root"; exit 77; }
    in_root=(unshare --map-root-user "${in_root[@]}")
fi
"${in_root[@]}" --install "$package" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    echo "FAIL: dpkg --install into $root"
    exit 1
}
expect "installed" "install ok installed" \
    "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' rousebeam)"
installed=$(cd "$root" && find usr -type f | sort)
expect "the files installed" "$(printf '%s\n' "${expected_files[@]}" | sort)" "$installed"
expect "the installed rousebeam-wake runs" "rousebeam-wake $version" \
    "$("$root/usr/bin/rousebeam-wake" --version)"

# The autopkgtest, on the programs in the root, in a network namespace of its own for the wake.
in_namespace=(unshare --net)
((EUID == 0)) || in_namespace=(unshare --map-root-user --net)
if "${in_namespace[@]}" true 2>/dev/null; then
    mkdir "$work/autopkgtest"
    # shellcheck disable=SC2016
    "${in_namespace[@]}" env PATH="$root/usr/bin:$PATH" AUTOPKGTEST_TMP="$work/autopkgtest" \
        sh -c 'ip link set lo up && exec "$0"' "$source_dir/debian/tests/installed-programs" \
        >"$work/autopkgtest.log" 2>&1 || {
        echo "FAIL debian/tests/installed-programs"
        failures=$((failures + 1))
    }
    sed 's/^/  autopkgtest: /' "$work/autopkgtest.log"
else
    echo "skip debian/tests/installed-programs: no network namespace for its wake"
fi

# The packaged programs never write beside themselves, even for a user who could (root here):
# each user's own list, starting from an administrator's list beside the executable.
home=$work/home
mkdir "$home"
own_list() { env -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/rousebeam-wake" "$@"; }
expect "the list of a user without one of their own yet" \
    "$home/.local/share/rousebeam/rousebeam.ini" "$(own_list --list-path)"
printf '[Lab]\nMAC=00-11-22-33-44-55\nSubnet=127.0.0.1\n' >"$root/usr/bin/rousebeam.ini"
expect "an administrator's list, read until the user saves" "$root/usr/bin/rousebeam.ini" \
    "$(own_list --list-path)"
expect "the administrator's machines" "Lab	00-11-22-33-44-55	127.0.0.1" "$(own_list --list)"
rm "$root/usr/bin/rousebeam.ini"

"${in_root[@]}" --purge rousebeam >"$work/purge.log" 2>&1 || {
    cat "$work/purge.log"
    echo "FAIL: dpkg --purge in $root"
    exit 1
}
expect "purged" "" "$(dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' rousebeam 2>/dev/null)"
expect "nothing left behind" "" "$(find "$root" -mindepth 1 -path "$root/var" -prune -o -print)"
((failures == 0))
