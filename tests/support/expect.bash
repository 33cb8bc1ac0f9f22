# Checks for test scripts that go on after a failed check and fail at the end. Sourced:
#   source tests/support/expect.bash
#   expect NAME EXPECTED ACTUAL     prints ok or FAIL with both texts (lines after the first
#                                   indented under it), counting passes and failures
#   ((failures == 0))               as the script's last command
# Also sets work to a temporary folder removed on exit.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

expect() {  # name, expected, actual
    if [[ $2 == "$3" ]]; then
        echo "ok   $1"
        passes=$((passes + 1))
    else
        echo "FAIL $1"
        echo "  expected: ${2//$'\n'/$'\n'            }"
        echo "  actual:   ${3//$'\n'/$'\n'            }"
        failures=$((failures + 1))
    fi
}
