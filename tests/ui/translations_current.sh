#!/usr/bin/env bash
# Every translation is complete and current: lupdate, run on a copy of the window's .ts
# files, and data/po/update.sh, run on a copy of the launcher's and metainfo's .po files, find
# no text without a translation (new or changed in the sources) and none the sources no
# longer have.
#   tests/ui/translations_current.sh LUPDATE SOURCE_DIR
set -euo pipefail
lupdate=$1
cd "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp src/ui/translations/*.ts "$work/"
# As the update_translations target runs it, minus -no-obsolete, which would hide stale texts.
"$lupdate" -silent -locations none -I src src/ui/*.cpp src/ui/*.h -ts "$work"/*.ts \
    >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }

status=0
for ts in "$work"/*.ts; do
    name=src/ui/translations/$(basename "$ts")
    messages=$(grep -c '<message>' "$ts" || true)
    unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
    stale=$(grep -cE 'type="(obsolete|vanished)"' "$ts" || true)
    if ((messages == 0 || unfinished > 0 || stale > 0)); then
        echo "FAIL: $name: $messages texts, $unfinished unfinished, $stale no longer in the sources"
        grep -B2 -E 'type="(unfinished|obsolete|vanished)"' "$ts" | grep '<source>' || true
        status=1
    elif ! cmp -s "$ts" "$name"; then
        echo "FAIL: $name is not as lupdate writes it (cmake --build build --target update_translations)"
        diff "$name" "$ts" || true
        status=1
    fi
done
mkdir "$work/po"
cp data/po/LINGUAS data/po/*.po "$work/po/"
data/po/update.sh "$work/po" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
while read -r language; do
    [[ -n $language ]] || continue
    name=data/po/$language.po
    po=$work/po/$language.po
    [[ -f $name ]] || { echo "FAIL: $name is missing (data/po/update.sh makes it)"; status=1; continue; }
    statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || {
        echo "FAIL: $name: $statistics"
        status=1
        continue
    }
    # The launcher's GenericName stays untranslated in a language without a word of its own
    # for Wake-on-LAN: the launcher then shows the English one.
    untranslated=$(msgattrib --untranslated --no-wrap "$po" | grep '^msgid "..*"$' |
        grep -vx 'msgid "Wake-on-LAN"' || true)
    if [[ $statistics != *"translated message"* || $statistics == *fuzzy* ||
        -n $untranslated ]] || grep -q '^#~' "$po"; then
        echo "FAIL: $name: $statistics$(grep -q '^#~' "$po" && echo ', obsolete texts')"
        status=1
    elif ! cmp -s "$po" "$name"; then
        echo "FAIL: $name is not as data/po/update.sh writes it"
        diff "$name" "$po" || true
        status=1
    fi
done <data/po/LINGUAS
cmp -s "$work/po/rousebeam.pot" data/po/rousebeam.pot || {
    echo "FAIL: data/po/rousebeam.pot is not current (data/po/update.sh)"
    status=1
}
((status == 0)) && echo "every .ts and .po file is complete and current"
exit "$status"
