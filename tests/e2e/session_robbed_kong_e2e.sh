#!/usr/bin/env bash
# The robbed-kong script: dave sets out a red dragon (开杠 of an honour tile)
# and later adds the fourth 7万 to his peng; bob wins by robbing that kong.
# Dave ends without a waiting hand. The record file info.kw holds the board:
# the robbed kong's money moves to bob in one pair of lines, the red dragon's
# kong is neither moved nor spared its refund, the robbed one gets no refund.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4robKey
start_hall
start_script robbed-kong.script
start_client "$(e2e_line key="$KEY")"
wait_say hand-over 60
wait_record 1 15

# Positions 0..3: the own player (dealer), bob, dave, carol; 10 coins a unit.
# The win is neither on a discard nor self-drawn: each block is four lines,
# the winner's with two empty lines, the bystanders' starting with two
# spaces. Each 开杠 pays 3 units to dave, 1 from each other player; the
# robbed one's 3 units go on to bob. Dave pays 2 units of 查叫 to each
# waiting player.
expect_list 0 '初始：5000金币' "${RECORD_STAKE_LINES[@]}" '         庄家   ' ' ' \
    '  ' ' ' ' ' '-----------------------' \
    ' 开杠:-10金币' ' 7万开杠:-10金币' \
    '---------------------' \
    '--------查叫-------------' ' 下叫牌型:平胡' '' ' 赢:20金币' \
    ' 刮风退税' \
    '' '' "$RECORD_SUMMARY_RULE" '总分:10金币' '' '服务费5%' '' '最终分：10金币'
expect_list 1 '初始：3000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    ' 抢杠:40金币' '' '' '-------------------------' \
    ' 开杠:-10金币' ' 7万开杠:-10金币' ' 7万杠转移:30金币' \
    '---------------------' \
    '' '' '' '' \
    ' 刮风退税' \
    '' "$RECORD_SUMMARY_RULE" '总分:60金币' '' '服务费5%' '' '最终分：60金币'
expect_list 2 '初始：2000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    ' 抢杠:-40金币' ' ' ' ' '-------------------------' \
    ' 开杠:30金币' ' 7万开杠:30金币' ' 7万杠转移:-30金币' \
    '---------------------' \
    '--------查叫-------------' ' 未下叫' '' ' 输:-40金币' \
    ' 刮风退税' \
    '' "$RECORD_SUMMARY_RULE" '总分:-80金币' '' ' ' '' '最终分：-80金币'
expect_list 3 '初始：4000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    '  ' ' ' ' ' '-----------------------' \
    ' 开杠:-10金币' ' 7万开杠:-10金币' \
    '---------------------' \
    '--------查叫-------------' ' 下叫牌型:大对子' '' ' 赢:20金币' \
    ' 刮风退税' \
    '' '' "$RECORD_SUMMARY_RULE" '总分:10金币' '' '服务费5%' '' '最终分：10金币'
expect_list 4 '最终分：10金币'
expect_list 5 '最终分：60金币'
expect_list 6 '最终分：-80金币'
expect_list 7 '最终分：10金币'
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
