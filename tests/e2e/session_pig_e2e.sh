#!/usr/bin/env bash
# The pig script: a win on a discard, a pig and a player without a waiting
# hand. The hand's board lands in the record file info.kw of the program
# folder: the settlement log (hu, pig and 查叫 lines) and the round summary.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4pigKey
start_hall
start_script pig.script
start_client "$(e2e_line key="$KEY")"
wait_say hand-over 40
RECORD="$WORK/prog/info.kw"
for _ in $(seq 100); do [ -f "$RECORD" ] && grep -q 'count( 7 )' "$RECORD" && break; sleep 0.1; done
[ -f "$RECORD" ] || fail "no record file"
TEXT=$(iconv -f GBK -t UTF-8 "$RECORD" | tr -d "\r")
# has KEY VALUE: the record holds the line KEY=VALUE (the section juNum:1).
has() { grep -qxF -- "$1=$2" <<< "$TEXT" || { echo "$TEXT"; fail "record lacks $1=$2"; }; }
grep -qxF "[juNum:1]" <<< "$TEXT" || { echo "$TEXT" | head; fail "no section for hand 1"; }
# Position 1 (bob) won on position 3's (carol's) discard at 10 coins a unit.
has 'count( 1 )( 5 )' '     吃炮 '
has 'count( 1 )( 6 )' ' 平胡:20金币'
has 'count( 3 )( 5 )' '     放炮 '
has 'count( 3 )( 6 )' ' 平胡:-20金币'
# Dave (position 2) is a pig of multiplier 2; the three others are credited.
has 'count( 2 )( 9 )' ' 花猪:-60金币'
has 'count( 0 )( 9 )' ' 查花猪:20金币'
# The own player had no waiting hand and pays 3 units; carol waited on 大对子.
has 'count( 0 )( 11 )' ' 未下叫'
has 'count( 0 )( 13 )' ' 输:-30金币'
has 'count( 3 )( 11 )' ' 下叫牌型:大对子'
# The round summary: final lines in the lower lists.
has 'count( 5 )( 0 )' '最终分：20金币'
has 'count( 7 )( 0 )' '最终分：-20金币'
# Every column whole: the pig and 查叫 blocks, and the summary below them
# (dave's short log gets empty lines so that the four separators line up;
# no fee percentage was sent).
wait_record 1 5
BYSTANDER=(' ' ' ' ' ' '----------------------')
expect_list 0 '初始：5000金币' "${RECORD_STAKE_LINES[@]}" '         庄家   ' ' ' "${BYSTANDER[@]}" ' 查花猪:20金币' \
    '--------查叫-------------' ' 未下叫' '' ' 输:-30金币' \
    '' "$RECORD_SUMMARY_RULE" '总分:0金币' '' ' ' '' '最终分：0金币'
expect_list 1 '初始：3000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' '     吃炮 ' ' 平胡:20金币' '' '------------------------' \
    ' 查花猪:20金币' '' '' '' '' \
    '' "$RECORD_SUMMARY_RULE" '总分:20金币' '' '服务费0%' '' '最终分：20金币'
expect_list 2 '初始：2000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' "${BYSTANDER[@]}" ' 花猪:-60金币' \
    '' '' '' '' '' "$RECORD_SUMMARY_RULE" '总分:0金币' '' ' ' '' '最终分：0金币'
expect_list 3 '初始：4000金币' "${RECORD_STAKE_LINES[@]}" ' ' ' ' '     放炮 ' ' 平胡:-20金币' ' ' '----------------------' \
    ' 查花猪:20金币' '--------查叫-------------' ' 下叫牌型:大对子' '' ' 赢:0金币' \
    '' "$RECORD_SUMMARY_RULE" '总分:-20金币' '' ' ' '' '最终分：-20金币'
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
