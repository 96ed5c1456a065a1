# shellcheck shell=bash
# Sourced by the shell tests that show a check faults planted in scratch copies of the tree. It
# gives the test $tree, a place for the copy in a scratch directory of its own; the test defines
# `fresh` (makes a new copy there) and `run_check` (runs the check on it), then calls
# expect_pass, expect_fault for each fault, and finish.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck disable=SC2034 # the sourcing test uses it
tree="$scratch/tree"
failures=0

# expect_pass NAME: on a fresh copy the check must pass.
expect_pass() {
    fresh
    local out
    if out=$(run_check 2>&1); then
        echo "ok   $1"
    else
        echo "FAIL $1: $out"
        failures=$((failures + 1))
    fi
}

# expect_fault NAME TEXT COMMAND...: on a fresh copy changed by COMMAND the check must fail and
# say TEXT.
expect_fault() {
    local name=$1 text=$2
    shift 2
    fresh
    "$@"
    local out
    if out=$(run_check 2>&1); then
        echo "FAIL $name: the check passed"
        failures=$((failures + 1))
    elif ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: the check failed without saying \"$text\":"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# finish WHAT: the verdict on every case, as the test's status.
finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures case(s) of $1 went wrong"
        exit 1
    fi
    echo "$1 catches every planted fault"
}
