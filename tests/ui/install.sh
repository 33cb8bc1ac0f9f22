#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks the desktop integration files.
#   install.sh BUILD_DIR [packaged|unpackaged]
set -euo pipefail
build=$1
kind=${2:-unpackaged}
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

# The launcher is named after the AppStream id, which is also the program's desktop file
# name and so its app id on Wayland.
app_id=org.rousebeam.Rousebeam
expected=(bin/rousebeam bin/rousebeam-wake "share/applications/$app_id.desktop"
    "share/metainfo/$app_id.metainfo.xml"
    share/icons/hicolor/scalable/apps/rousebeam.svg
    share/man/man1/rousebeam.1.gz share/man/man1/rousebeam-wake.1.gz
    share/bash-completion/completions/rousebeam-wake)
[[ $kind == packaged ]] || expected+=(share/licenses/rousebeam/LICENSE)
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
# The companion command reads the window's list: the one beside it, or in a packaged build
# the user's own, here in a fresh home.
export HOME=$prefix/home
unset XDG_DATA_HOME
list=$prefix/bin/rousebeam.ini
[[ $kind == packaged ]] && list=$HOME/.local/share/rousebeam/rousebeam.ini
[[ $("$prefix/bin/rousebeam-wake" --list-path) == "$list" ]] || {
    echo "FAIL: the installed rousebeam-wake names $("$prefix/bin/rousebeam-wake" --list-path), not $list"
    exit 1
}
mkdir -p "$(dirname "$list")"
printf '[Lab]\nMAC=001122334455\nSubnet=127.0.0.1\n' >"$list"
[[ $("$prefix/bin/rousebeam-wake" --list) == $'Lab\t001122334455\t127.0.0.1' ]] || {
    echo "FAIL: the installed rousebeam-wake does not read the window's list"
    exit 1
}
rm -rf "$list" "$HOME"

output=$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1) || {
    echo "$output"
    echo "FAIL: desktop-file-validate"
    exit 1
}
[[ -z $output ]] || { echo "$output"; echo "FAIL: desktop-file-validate has remarks"; exit 1; }

# Pedantic and clean, but for the hint that the id is not all lowercase: reverse-DNS ids
# keep the program's name as it is written, and the published id cannot change.
output=$(appstreamcli validate --pedantic --no-net --no-color \
    "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1) || {
    echo "$output"
    echo "FAIL: appstreamcli validate"
    exit 1
}
remarks=$(grep -E '^[EWIP]: ' <<<"$output" | grep -v " cid-contains-uppercase-letter $app_id\$" || true)
[[ -z $remarks ]] || { echo "$output"; echo "FAIL: appstreamcli validate has remarks"; exit 1; }
grep -q '<launchable type="desktop-id">'"$app_id"'.desktop</launchable>' \
    "$prefix/share/metainfo/$app_id.metainfo.xml" || { echo "FAIL: launchable"; exit 1; }
# Every language of the translations reaches both files, each translated text of them. A
# GenericName only where the language has a word of its own, and the English keywords still
# among the translated ones, since users type them too.
desktop=$prefix/share/applications/$app_id.desktop
while read -r language; do
    [[ -n $language ]] || continue
    for key in Comment Keywords; do
        grep -q "^$key\[$language\]=" "$desktop" ||
            { echo "FAIL: no ${key}[$language] in the launcher"; exit 1; }
    done
    ! grep -qx "GenericName\[$language\]=$(grep '^GenericName=' "$desktop" | cut -d= -f2-)" \
        "$desktop" || { echo "FAIL: GenericName[$language] repeats the English one"; exit 1; }
    keywords=$(grep "^Keywords\[$language\]=" "$desktop" | cut -d= -f2-)
    while read -r -d ';' keyword; do
        [[ ";${keywords,,}" == *";${keyword,,};"* ]] ||
            { echo "FAIL: Keywords[$language] lacks \"$keyword\""; exit 1; }
    done < <(grep '^Keywords=' "$desktop" | cut -d= -f2-)
    [[ $(grep -c "xml:lang=\"$language\"" "$prefix/share/metainfo/$app_id.metainfo.xml") == 3 ]] ||
        { echo "FAIL: the metainfo's summary and description not all in $language"; exit 1; }
    grep -q "^ *<lang>$language</lang>\$" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
        { echo "FAIL: the metainfo does not list $language"; exit 1; }
done <"$(dirname "$0")/../../data/po/LINGUAS"
echo "PASS"
