#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop integration files.
set -euo pipefail
build=$1
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/rousebeam bin/rousebeam-wake share/applications/rousebeam.desktop
    share/metainfo/org.rousebeam.Rousebeam.metainfo.xml
    share/icons/hicolor/scalable/apps/rousebeam.svg
    share/man/man1/rousebeam-wake.1 share/bash-completion/completions/rousebeam-wake)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/rousebeam.png")
done
for file in "${expected[@]}"; do
    [[ -f $prefix/$file ]] || { echo "FAIL: $file not installed"; exit 1; }
done
[[ -x $prefix/bin/rousebeam && -x $prefix/bin/rousebeam-wake ]]
# Test-only programs stay out of an installation.
[[ $(find "$prefix" -type f | wc -l) == "${#expected[@]}" ]] || {
    echo "FAIL: unexpected files installed:"
    find "$prefix" -type f
    exit 1
}
# The companion command reads the list beside the window.
printf '[Lab]\nMAC=001122334455\nSubnet=127.0.0.1\n' >"$prefix/bin/rousebeam.ini"
[[ $("$prefix/bin/rousebeam-wake" --list) == $'Lab\t001122334455\t127.0.0.1' ]] || {
    echo "FAIL: the installed rousebeam-wake does not read the list beside rousebeam"
    exit 1
}
rm "$prefix/bin/rousebeam.ini"
desktop-file-validate "$prefix/share/applications/rousebeam.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.rousebeam.Rousebeam.metainfo.xml"
echo "PASS"
