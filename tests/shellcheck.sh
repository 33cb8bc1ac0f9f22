#!/usr/bin/env bash
# Runs shellcheck on every shell script of the source tree.
#   tests/shellcheck.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v shellcheck >/dev/null || { echo "SKIP: shellcheck is not installed"; exit 77; }

# Tracked and new files alike; outside a git checkout, everything but build folders.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z --cached --others --exclude-standard
    else
        find . \( -name '.git' -o -name 'build*' \) -prune -o -type f -print0
    fi
}

scripts=()
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue  # deleted but still in the index
    case $file in
    *.sh | *.bash) scripts+=("$file") ;;
    *)
        read -r first_line <"$file" || true
        [[ $first_line =~ ^#!.*[/\ ](ba)?sh([[:space:]]|$) ]] && scripts+=("$file")
        ;;
    esac
done < <(list_files)

((${#scripts[@]} > 0)) || { echo "FAIL: no shell scripts found in $PWD"; exit 1; }
# From the top of the tree, so the `# shellcheck source=` paths resolve.
shellcheck --external-sources "${scripts[@]}"
echo "PASS: ${#scripts[@]} scripts"
printf '  %s\n' "${scripts[@]}"
