#!/usr/bin/env bash
# A hand with the demo props plug-in in the program folder's plugin/tools/:
# the plug-in's score frame before the round over gives a treasure-box round,
# which ends in the settlement and the ready countdown (the continue frame).
# The same hand without a plug-in goes straight to the settlement.
# The demo plug-in's prop coins by screen position are +120, -40, -40, -40,
# each with the result line 道具金币：<coins>: the boards in info.kw show
# those lines and add the coins, on a settled hand and on a drawn one.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4propsKey

install_demo_props
start_hall
start_script props.script
start_client "$(e2e_line key="$KEY" props=1)"
wait_say continued 90
grep -q 'treasure-box round' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "no treasure-box round"; }
grep -q 'hand results shown after the props round' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the round did not end in the settlement"; }
# The settled hand: 90 for bob (position 1), -30 for the others; no hu
# details, so the summary counts in 金条. Each column's 最终分 in the upper
# list is the hand alone, the prop lines follow it between empty lines, and
# the lower list holds the hand plus the prop coins.
wait_record 1 5
expect_list 4 '最终分：90金条'
expect_list 5 '最终分：50金条'
expect_list 6 '最终分：-70金条'
expect_list 7 '最终分：-70金条'
expect_tail() {
    local list=$1
    shift
    local want got
    want=$(printf '%s\n' "$@")
    got=$(record_list "$list" | tail -n $#)
    [ "$got" = "$want" ] || { record_list "$list"; fail "list $list does not end in the prop lines"; }
}
expect_tail 0 '最终分：-30金条' '' '道具金币：120' ''
expect_tail 1 '最终分：90金条' '' '道具金币：-40' ''
expect_tail 2 '最终分：-30金条' '' '道具金币：-40' ''
finish_checks "$KEY"
kill "$CLIENT_PID" 2>/dev/null || true
wait "$CLIENT_PID" 2>/dev/null || true

# A drawn hand: the prop coins are the whole result, in coins.
rm -f "$RECORD"
start_script props-drawn.script
start_client "$(e2e_line key="$KEY" props=1)"
wait_say continued 90
grep -q 'treasure-box round' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "no treasure-box round in the drawn hand"; }
wait_record 1 5
expect_list 0 '      黄  庄' '' '道具金币：120' ''
for list in 1 2 3; do
    expect_list $list '      黄  庄' '' '道具金币：-40' ''
    expect_list $(( list + 4 )) '最终分：-40金币'
done
expect_list 4 '最终分：120金币'
finish_checks "$KEY"
kill "$CLIENT_PID" 2>/dev/null || true
wait "$CLIENT_PID" 2>/dev/null || true

# Without a plug-in the props stay off and the table plays as before.
rm -rf "$WORK/prog/plugin"
start_script props.script
start_client "$(e2e_line key="$KEY" props=1)"
wait_say continued 90
if grep -q 'treasure-box round' "$CLIENT_OUT"; then fail "a treasure-box round without a plug-in"; fi
finish_checks "$KEY"
echo PASS
