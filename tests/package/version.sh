#!/usr/bin/env bash
# debian/changelog is the one record of versions: read by dpkg's own parser, its entries grow
# newest first, and the project's version, the metainfo's releases, the manual pages and
# `rousebeam-wake --version` of an installation of this build agree with it.
#   version.sh SOURCE_DIR BUILD_DIR PROJECT_VERSION
set -euo pipefail
source_dir=$1
build=$2
project_version=$3
command -v dpkg-parsechangelog >/dev/null || { echo "SKIP: dpkg-parsechangelog is not installed"; exit 77; }
# shellcheck source=tests/support/expect.bash
source "$(dirname "$0")/../support/expect.bash"

changelog=$source_dir/debian/changelog
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
expect "the project's version is the latest entry's" "$version" "$project_version"

# Each entry's version and day, as written in its trailer line.
entries=$(dpkg-parsechangelog -l "$changelog" --all --format rfc822 |
    awk '/^Version: / { version = $2 } /^Date: / { print version, $3, $4, $5 }')
releases=()
previous=
while read -r entry_version day month year; do
    if [[ -n $previous ]] && ! dpkg --compare-versions "$entry_version" lt "$previous"; then
        echo "FAIL the entry of $entry_version follows the newer one of $previous"
        failures=$((failures + 1))
    fi
    previous=$entry_version
    releases+=("<release version=\"$entry_version\" date=\"$(date -u -d "$day $month $year" +%F)\"/>")
done <<<"$entries"
((${#releases[@]} > 0)) || { echo "FAIL no entries in $changelog"; exit 1; }
latest_day=${releases[0]#*date=\"}
latest_day=${latest_day%%\"*}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || {
    cat "$work/install.log"
    echo "FAIL cmake --install"
    exit 1
}
metainfo=$work/prefix/share/metainfo/org.rousebeam.Rousebeam.metainfo.xml
expect "the metainfo's releases, one per entry" "$(printf '%s\n' "${releases[@]}")" \
    "$(grep -o '<release [^>]*>' "$metainfo")"
for page in rousebeam rousebeam-wake; do
    expect "the manual page $page: the version and its day" \
        ".TH ${page^^} 1 $latest_day \"Rousebeam $version\" \"User Commands\"" \
        "$(gzip -dc "$work/prefix/share/man/man1/$page.1.gz" | grep '^\.TH ')"
done
expect "rousebeam-wake --version" "rousebeam-wake $version" \
    "$("$work/prefix/bin/rousebeam-wake" --version)"
((failures == 0))
