# Reading the round record file info.kw that the client writes into its
# program folder once a hand's board is complete. Source after session_lib.sh.

RECORD="$WORK/prog/info.kw"

# What every column holds for the scripts' room stake of 100 coins: the stake
# line and the rule under it, below the opening coins; and the rule above a
# column's summary.
RECORD_STAKE_LINES=('房间底金: 100金币' ' -------------------  ')
RECORD_SUMMARY_RULE='============================'

# wait_record HAND SECONDS: the file holds the section of hand HAND with all
# eight lists (the lower list 7 is written last); RECORD_TEXT then holds the
# file as UTF-8 without carriage returns.
wait_record() {
    local hand=$1 seconds=$2
    for _ in $(seq $(( seconds * 10 ))); do
        if [ -f "$RECORD" ] && grep -qF "[juNum:$hand]" "$RECORD" && grep -qF 'count( 7 )( 0 )' "$RECORD"; then
            break
        fi
        sleep 0.1
    done
    [ -f "$RECORD" ] || fail "no record file"
    # The list colours come last: the section is complete once they are in.
    sleep 0.5
    RECORD_TEXT=$(iconv -f GBK -t UTF-8 "$RECORD" | tr -d "\r")
    grep -qxF "[juNum:$hand]" <<< "$RECORD_TEXT" || { echo "$RECORD_TEXT" | head; fail "no section for hand $hand"; }
}

# record_value KEY: the value of KEY in the record (the first section).
record_value() {
    awk -v k="$1=" 'index($0, k) == 1 { print substr($0, length(k) + 1); exit }' <<< "$RECORD_TEXT"
}

# record_list I: the lines of list I of the score board, one per line, as
# many as its count says.
record_list() {
    local n v
    n=$(record_value "count( $1 )")
    [ -n "$n" ] || return 0
    for (( v = 0; v < n; v++ )); do
        record_value "count( $1 )( $v )"
    done
}

# expect_list I LINE...: list I holds exactly these lines, in this order.
expect_list() {
    local list=$1
    shift
    local want got
    want=$(printf '%s\n' "$@")
    got=$(record_list "$list")
    if [ "$got" != "$want" ]; then
        echo "list $list differs (- expected, + recorded):"
        diff <(echo "$want") <(echo "$got") | sed -n 's/^</-/p; s/^>/+/p'
        fail "list $list of the score board"
    fi
}

# expect_result_without_props: props.script's hand recorded as the game
# server scored it, with no prop lines (90 for bob, -30 for each other seat):
# the own column ends in its result.
expect_result_without_props() {
    wait_record 1 5
    expect_list 4 '最终分：-30金条'
    expect_list 5 '最终分：90金条'
    expect_list 6 '最终分：-30金条'
    expect_list 7 '最终分：-30金条'
    local got
    got=$(record_list 0 | tail -n 1)
    [ "$got" = '最终分：-30金条' ] || { record_list 0; fail "list 0 does not end in the hand's result"; }
}
