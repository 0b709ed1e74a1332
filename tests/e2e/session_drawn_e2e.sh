#!/usr/bin/env bash
# The drawn-hand script: "in game" during the hand, "closed" once the four
# zero results are in; the round-over notice settles the hand into info.kw;
# the ready countdown readies the player; the hall's leave request sends the
# leave frame.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4drawnKey
start_hall
start_script drawn.script
start_client "$(e2e_line key="$KEY")"
wait_say in-hand 30
sleep 1
post_client 0x465
wait_hall 0x465 1 5
wait_say drawn 30
wait_record 1 15
# Nobody won, paid or named a waiting hand: each column is the header, an
# empty 查叫 block and a summary of 0. Without hu details the hand has no
# unit item, so the summary counts in 金条 (a unit item other than 1).
NO_WAIT=('--------查叫-------------' ' 下叫牌型:' '' ' 赢:0金币')
SUMMARY=('' "$RECORD_SUMMARY_RULE" '总分:0金条' '' ' ' '' '最终分：0金条')
expect_list 0 '初始：5000金币' "${RECORD_STAKE_LINES[@]}" '         庄家   ' ' ' "${NO_WAIT[@]}" "${SUMMARY[@]}"
for list in 1 2 3; do
    cash=$(( list == 1 ? 3000 : list == 2 ? 2000 : 4000 ))
    expect_list $list "初始：${cash}金币" "${RECORD_STAKE_LINES[@]}" ' ' ' ' "${NO_WAIT[@]}" "${SUMMARY[@]}"
    expect_list $(( list + 4 )) '最终分：0金条'
done
expect_list 4 '最终分：0金条'
post_client 0x465
wait_hall 0x400 1 5
# The ready countdown runs out after 15 s and readies the player itself
# (the script goes on only once that frame has come).
wait_say continued 25
post_client 0x303
wait_server 15
sent "recv cmd=16 seat=2 v=0,0,0,1"
sent "recv cmd=16 seat=2 v=0,0,0,0"
finish_checks "$KEY"
echo PASS
