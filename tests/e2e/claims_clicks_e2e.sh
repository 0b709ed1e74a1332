#!/usr/bin/env bash
# The player's moves on the real window under Xvfb: the claims script offers a
# choice of two concealed kongs, a discard, a peng and a pass; a player clicks
# the 杠 button and the second kong picture, a tile of the row, the 碰 button,
# the right button on the table and another tile. The game server checks
# every frame byte for byte. A screenshot of the kong choice goes to the build
# folder, and one of the melds at the end.
source "$(dirname "$0")/session_lib.sh" "$@"
# A click that lands before the client has shown its offer does nothing; it is
# repeated this often, each time after waiting this long for the answer.
readonly CLICK_TRIES=20
readonly ANSWER_WAIT_STEPS=10
shots="$BUILD/e2e-screenshots"
mkdir -p "$shots"

start_xvfb
export ASAN_OPTIONS=detect_leaks=0

start_hall
start_script claims.script
start_client "$(e2e_line key=Clm5key)"

# The 1280x1024 screen holds the full-size (1024 x 768) table inside the
# window's frame: the table's corner is 8 pixels from the left and 20 from the
# top. Positions below are the table's own.
at() { echo $(( 8 + $1 )) $(( 20 + $2 )); }
said() { grep -q "^say $1\$" "$SERVER_OUT"; }

# press BUTTON X Y MARK: presses the mouse button at (X, Y) until the script
# says MARK (it has received the answer), a bounded number of times.
press() {
    local button=$1 x=$2 y=$3 mark=$4
    for _ in $(seq $CLICK_TRIES); do
        xdotool mousemove $(at "$x" "$y") click "$button"
        for _ in $(seq $ANSWER_WAIT_STEPS); do said "$mark" && return 0; sleep 0.1; done
        grep -q '^FAIL' "$SERVER_OUT" && break
    done
    cat "$SERVER_OUT"
    fail "no answer after the click at ($x, $y) for $mark"
}

# Own hand tiles stand in the row from (19, 564), 48 x 78 each; slot k's
# tile has its left edge at 19 + 48 k.
tile_x() { echo $(( 19 + 48 * $1 + 24 )); }
readonly TILE_Y=603
# The claim buttons 报叫 碰 杠 胡 过 stand side by side from (358, 461), each
# 50 x 71.
button_x() { echo $(( 358 + 50 * $1 + 25 )); }
readonly BUTTON_Y=496
# The kong pictures (38.4 x 62.4) stand at the 胡 button's left edge, the
# first at the 报叫 button's top, each later one 49.92 pixels higher.
readonly KONG_X=527 KONG1_Y=436

# 1. 杠, then the second kong picture (1 条). Before the choice is open the
#    picture's place is bare table, where a left click does nothing; once it
#    is open the kong button no longer takes a click.
wait_say kong-offered 60
for _ in $(seq $CLICK_TRIES); do
    xdotool mousemove $(at "$(button_x 2)" $BUTTON_Y) click 1
    sleep 0.3
    # The last picture before the kong leaves shows the open choice.
    import -window root "$shots/claims-kong-choice.png"
    xdotool mousemove $(at $KONG_X $KONG1_Y) click 1
    for _ in $(seq $ANSWER_WAIT_STEPS); do said kong-sent && break 2; sleep 0.1; done
    grep -q '^FAIL' "$SERVER_OUT" && break
done
said kong-sent || { cat "$SERVER_OUT"; fail "no kong after the kong choice"; }

# 2. The 5 筒 in slot 9.
wait_say discard-offered 30
press 1 "$(tile_x 9)" $TILE_Y discard-sent

# 3. 碰.
wait_say peng-offered 30
press 1 "$(button_x 1)" $BUTTON_Y peng-sent

# 4. The right button on the table, then the 6 筒 in slot 10.
wait_say pass-offered 30
press 3 512 250 pass-sent
press 1 "$(tile_x 10)" $TILE_Y last-discard-sent

wait_say claims-done 30
sleep 1
import -window root "$shots/claims-melds.png"
kill -0 "$CLIENT_PID" || fail "client ended"
# The hall closes the table (the hand is still in play).
post_client 0x400
wait_server 15
finish_checks Clm5key
echo PASS
