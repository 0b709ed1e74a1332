#!/usr/bin/env bash
# The kongs script: an exposed kong, a concealed kong and a 开杠 on a peng,
# then a win on a discard; the player who made the concealed kong ends
# without a waiting hand. The record file info.kw holds the board: the
# settlement log of every column and the round summary below it.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4kongKey
start_hall
start_script kongs.script
start_client "$(e2e_line key="$KEY")"
wait_say hand-over 60
wait_record 1 15

# Positions 0..3: the own player (dealer), bob, dave, carol; 10 coins a unit.
# Kongs: bob 7条 on dave's discard (2 units from dave), carol 4筒 concealed
# (2 units from each of the three), dave 7万 added to his peng (1 unit from
# each). Bob wins 平胡 on carol's discard, 2 units. Carol has no waiting hand:
# she pays 1 unit of 查叫 to each waiting player and her concealed kong is
# marked for refund in every column (nobody had won when she made it).
expect_list 0 '初始：5000金币' "${RECORD_STAKE_LINES[@]}" '         庄家   ' ' ' \
    ' ' ' ' ' ' '----------------------' \
    ' ' ' 4筒暗杠:-20金币' ' 7万开杠:-10金币' \
    '---------------------' \
    '--------查叫-------------' ' 下叫牌型:大对子' '' ' 赢:10金币' \
    ' 4筒下雨退税' \
    '' "$RECORD_SUMMARY_RULE" '总分:0金币' '' ' ' '' '最终分：0金币'
expect_list 1 '初始：3000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    '     吃炮 ' ' 平胡:20金币' '' '------------------------' \
    ' 7条杠:20金币' ' 4筒暗杠:-20金币' ' 7万开杠:-10金币' \
    '---------------------' \
    '' '' '' '' \
    ' 4筒下雨退税' \
    '' "$RECORD_SUMMARY_RULE" '总分:30金币' '' '服务费5%' '' '最终分：30金币'
expect_list 2 '初始：2000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    ' ' ' ' ' ' '----------------------' \
    ' 7条点杠:-20金币' ' 4筒暗杠:-20金币' ' 7万开杠:30金币' \
    '---------------------' \
    '--------查叫-------------' ' 下叫牌型:平胡' '' ' 赢:10金币' \
    ' 4筒下雨退税' \
    '' "$RECORD_SUMMARY_RULE" '总分:20金币' '' '服务费5%' '' '最终分：20金币'
expect_list 3 '初始：4000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' \
    '     放炮 ' ' 平胡:-20金币' ' ' '----------------------' \
    ' ' ' 4筒暗杠:60金币' ' 7万开杠:-10金币' \
    '---------------------' \
    '--------查叫-------------' ' 未下叫' '' ' 输:-20金币' \
    ' 4筒下雨退税' \
    '' "$RECORD_SUMMARY_RULE" '总分:-50金币' '' ' ' '' '最终分：-50金币'
expect_list 4 '最终分：0金币'
expect_list 5 '最终分：30金币'
expect_list 6 '最终分：20金币'
expect_list 7 '最终分：-50金币'
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
