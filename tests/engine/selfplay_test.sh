#!/usr/bin/env bash
# The command line of gorvex-selfplay, whose path is the first argument.
set -euo pipefail
selfplay=$1
rule=ATYLrCo4ATwgCcERwQA=

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

plain=$("$selfplay" --rule $rule --seed 1 --rounds 2)
[[ $plain == $'ranks GORVEX=2 FUGO=1 HINMIN=3 DAIHINMIN=0\nresume 01360bac2a38013c2009c111c10001000000'* ]] ||
    fail "the first round"
[[ $plain == *$'\nresume 01360bac2a38013c2009c111c1000200000001000000'* ]] || fail "the second round's seed"

for option in "--styles 0,1" "--handicap 0,0,1" --no-overhand; do
    [[ $("$selfplay" --rule $rule --seed 1 --rounds 2 $option) != "$plain" ]] || fail "$option changes nothing"
done

for arguments in "" "--rule ATYL --seed 1 --rounds 1" "--rule $rule --seed x --rounds 1" \
    "--rule $rule --seed 1 --rounds -1" "--rule $rule --seed 1 --rounds 1 --styles 0,32" \
    "--rule $rule --seed 1 --rounds 1 --handicap 0,0,0,0,0,0" "--rule $rule --seed 1 --rounds 1 --fast"; do
    status=0
    message=$("$selfplay" $arguments 2>&1) || status=$?
    [[ $status == 2 && $message == gorvex-selfplay:* && $message != *$'\n'* ]] || fail "$arguments: $message"
done
