#!/usr/bin/env bash
# The whole-hand script: seating, a hand with a claim and a self-drawn hu,
# results and the round-over notice. From outside: the hall's status query is
# answered "in game" during the hand and "closed" after it, and the hall's
# leave request sends the leave frame from the own seat.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4handKey
start_hall
start_script hand.script
# A record file left by an earlier run is not this run's.
printf '[juNum:1]\r\nname( 0 )=stale\r\n' > "$WORK/prog/info.kw"
start_client "$(e2e_line key="$KEY")"
wait_hall 0x303 1 15
[ ! -e "$WORK/prog/info.kw" ] || fail "the record file of an earlier run survived start-up"
wait_say in-hand 30
# The wall build tells the hall that a hand started.
wait_hall 0x467 1 5
# The client reads one frame per 100 ms: let it catch up with the script.
sleep 1
post_client 0x465
wait_hall 0x465 1 5
wait_say hand-over 40
wait_record 1 15
# The board as info.kw holds it: bob (position 1) drew his win, 9 units at
# 10 coins, 3 from each other player; nobody named a waiting hand. The hu
# details carry no unit item, so the round summary counts in 金条.
PAYER=('     自摸 ' ' 平胡:-30金币' ' ' '----------------------')
NO_WAIT=('--------查叫-------------' ' 下叫牌型:' '' ' 赢:0金币')
expect_list 0 '初始：5000金币' "${RECORD_STAKE_LINES[@]}" '         庄家   ' ' ' "${PAYER[@]}" "${NO_WAIT[@]}" \
    '' "$RECORD_SUMMARY_RULE" '总分:-30金条' '' ' ' '' '最终分：-30金条'
expect_list 1 '初始：3000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    '     自摸' ' 平胡:90金币' '' '-----------------------' '' '' '' '' \
    '' "$RECORD_SUMMARY_RULE" '总分:90金条' '' '服务费5%' '' '最终分：90金条'
expect_list 2 '初始：2000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' "${PAYER[@]}" "${NO_WAIT[@]}" \
    '' "$RECORD_SUMMARY_RULE" '总分:-30金条' '' ' ' '' '最终分：-30金条'
expect_list 3 '初始：4000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' "${PAYER[@]}" "${NO_WAIT[@]}" \
    '' "$RECORD_SUMMARY_RULE" '总分:-30金条' '' ' ' '' '最终分：-30金条'
expect_list 4 '最终分：-30金条'
expect_list 5 '最终分：90金条'
sleep 1
post_client 0x465
wait_hall 0x400 1 5
post_client 0x303
wait_hall 0x400 2 5
wait_server 15
sent "recv cmd=16 seat=2 v=0,0,0,0"
[ ! -e "$WORK/prog/info.kw" ] || fail "the table reset left the record file"
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
