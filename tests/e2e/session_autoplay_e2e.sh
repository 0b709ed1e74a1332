#!/usr/bin/env bash
# Automatic mode (command line field 11 = 1): the client lets every offer's
# countdown run out and answers by itself; the game server's script checks
# the pass, the chosen discards, the declined and the made peng, and the hu.
# The hand then ends as a won hand does: the hu details, the other hands and
# the results, and the board shows the own player, who won on bob's discard,
# gaining what bob pays. In automatic mode the window takes the caption of
# field 13 and listens for the hall's messages under it.
export CLIENT_CAPTION=autodemo
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4autoKey
start_hall
start_script autoplay.script
start_client "$(e2e_line key="$KEY" auto=1 caption="$CLIENT_CAPTION")"
wait_hall 0x303 1 15
wait_say in-hand 30
wait_say hand-over 60
# The board as info.kw holds it: 3 units at 10 coins from bob to the own
# player; carol and dave neither pay nor gain.
wait_record 1 15
expect_list 0 '初始：5000金币' "${RECORD_STAKE_LINES[@]}" '         庄家   ' ' ' '     吃炮 ' ' 平胡:30金币' '' \
    '------------------------' '' '' '' '' '' "$RECORD_SUMMARY_RULE" '总分:30金币' '' '服务费5%' '' '最终分：30金币'
expect_list 1 '初始：3000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' '     放炮 ' ' 平胡:-30金币' ' ' \
    '----------------------' '--------查叫-------------' ' 下叫牌型:' '' ' 赢:0金币' '' "$RECORD_SUMMARY_RULE" \
    '总分:-30金币' '' ' ' '' '最终分：-30金币'
expect_list 4 '最终分：30金币'
expect_list 5 '最终分：-30金币'
expect_list 6 '最终分：0金币'
expect_list 7 '最终分：0金币'
# Every turn of automatic play is a time-out, and none of them presses the
# boss key, which would hide the table (and so the hu notice and the board):
# once the hand has started (0x467) the hall is not minimised again.
awk '/^recv 0x467 /{ started = 1 } started && /^recv 0x112 0xf020 /{ exit 1 }' "$HALL_OUT" \
    || { cat "$HALL_OUT"; fail "the boss key was pressed during automatic play"; }
sleep 1
post_client 0x303
wait_server 15
sent "recv cmd=2 seat=2 v=0,1,0,16401"
sent "recv cmd=7 seat=2 v=8,8323,8323,8323"
sent "recv cmd=2 seat=2 v=0,0,0,16402"
sent "recv cmd=7 seat=2 v=128,0,0,0"
sent "recv cmd=16 seat=2 v=0,0,0,0"
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
