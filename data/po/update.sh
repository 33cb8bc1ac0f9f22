#!/usr/bin/env bash
# Brings the launcher's and the metainfo's translations up to date with their English texts:
# extracts rousebeam.pot and merges it into every language of LINGUAS (a new language starts
# empty). Translate what is new, then build: msgfmt merges them into the installed files.
#   data/po/update.sh [PO_DIR]   PO_DIR (default data/po) receives the .pot and .po files
set -euo pipefail
cd "$(dirname "$0")/../.."
po=${1:-data/po}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The launcher's Name is the program's name and stays as it is.
xgettext --from-code=UTF-8 --no-wrap --omit-header --add-location=file \
    --keyword= --keyword=GenericName --keyword=Comment --keyword=Keywords \
    -o "$work/desktop.pot" data/org.rousebeam.Rousebeam.desktop
xgettext --from-code=UTF-8 --no-wrap --omit-header --add-location=file \
    --its=data/po/metainfo.its -o "$work/metainfo.pot" data/org.rousebeam.Rousebeam.metainfo.xml.in
msgcat --no-wrap -o "$po/rousebeam.pot" "$work/desktop.pot" "$work/metainfo.pot"

while read -r language; do
    [[ -n $language ]] || continue
    if [[ -f $po/$language.po ]]; then
        msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap \
            "$po/$language.po" "$po/rousebeam.pot"
    else
        msginit --no-translator --no-wrap --locale="$language.UTF-8" \
            -i "$po/rousebeam.pot" -o "$po/$language.po"
        sed -i -e 's/^"Project-Id-Version: .*"$/"Project-Id-Version: rousebeam\\n"\n"PO-Revision-Date: '"$(date -u '+%Y-%m-%d %H:%M+0000')"'\\n"/' \
            -e 's/charset=ASCII/charset=UTF-8/' "$po/$language.po"
    fi
done <data/po/LINGUAS
