#!/usr/bin/env bash
# Two real clients at one table see each other's video through the relay:
# tools/videorelay and two scripted game servers (one per client, the same
# table seen from seats 2 and 1) on one loopback address, the relay on its
# well-known port 8888 there, each client on an Xvfb of its own with the
# test-pattern camera. Each client must show frames of the other at the
# other's screen position (demo sees bob at position 1, bob sees demo at
# position 3), in the debug log and on a screenshot of each table, which is
# kept in the build folder. The relay is closed by a shared secret, which
# each client finds in the vidiosetting.ini of its program folder; it is
# not ASCII, and both files hold it in UTF-8.
# RELAY_FLOOD, when set, lists FROM:COUNT pairs: that many connections from
# each loopback address owe the relay their proof all along, taken up again
# whenever the relay drops them (relay_floods.py owing); the players' logins
# must still get through (video_relay_flooded_e2e.sh).
source "$(dirname "$0")/session_lib.sh" "$@"
SHOTS="$BUILD/e2e-screenshots"
mkdir -p "$SHOTS"
export MOHE_VIDEO_TEST_PATTERN=1
# Frames the peer's view must have drawn: the first three come at full rate.
readonly FRAMES_WANTED=3
readonly VIDEO_WAIT_SECONDS=40

# A loopback address of this run's own, so port 8888 there is free beside
# other runs on the machine; another one when it is taken.
readonly RELAY_SECRET="e2e 牌桌的秘密 $RANDOM$RANDOM"
# A secret file other users may read is refused before the relay listens.
(umask 022; printf '%s\n' "$RELAY_SECRET" > "$WORK/open.secret")
rc=0
timeout 5 "$BUILD/videorelay" --listen 127.0.0.1 --port 0 --secret-file "$WORK/open.secret" >/dev/null 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "the relay took a secret file other users may read (status $rc)"
(umask 077; printf '%s\n' "$RELAY_SECRET" > "$WORK/relay.secret")
RELAY_OUT="$WORK/relay.out"
for _ in $(seq 8); do
    HOST="127.$(( RANDOM % 250 + 1 )).$(( RANDOM % 250 + 1 )).$(( RANDOM % 250 + 1 ))"
    "$BUILD/videorelay" --listen "$HOST" --port 8888 --secret-file "$WORK/relay.secret" > "$RELAY_OUT" 2>&1 &
    RELAY_PID=$!
    await_line "$RELAY_OUT" '^listening ' "$RELAY_PID" || true
    if grep -q '^listening 8888$' "$RELAY_OUT"; then PIDS+=("$RELAY_PID"); break; fi
    kill "$RELAY_PID" 2>/dev/null || true
    RELAY_PID=
done
[ -n "${RELAY_PID:-}" ] || { cat "$RELAY_OUT"; fail "the relay did not start"; }
SHOT_NAME=video-relay${RELAY_FLOOD:+-flooded}

# The flood lasts the whole test; its connections hold the relay's waiting
# room before the players come.
readonly FLOOD_SECONDS=$(( VIDEO_WAIT_SECONDS + 20 ))
if [ -n "${RELAY_FLOOD:-}" ]; then
    FLOOD_OUT="$WORK/flood.out"
    # shellcheck disable=SC2086
    python3 -u "$(dirname "$0")/relay_floods.py" owing "$HOST" 8888 "$FLOOD_SECONDS" $RELAY_FLOOD > "$FLOOD_OUT" 2>&1 &
    FLOOD_PID=$!
    PIDS+=("$FLOOD_PID")
    for _ in $(seq 100); do grep -q '^flooding' "$FLOOD_OUT" && break; sleep 0.05; done
    sleep 2
fi

# start_xvfb NAME: sets DISPLAY_OF_NAME to a free display.
start_xvfb() {
    local fd_file="$WORK/xvfb-$1.display"
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$fd_file" 2>/dev/null &
    PIDS+=($!)
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
    [ -s "$fd_file" ] || fail "Xvfb did not start"
    printf -v "DISPLAY_OF_$1" ':%s' "$(head -1 "$fd_file")"
}

# start_player NAME SCRIPT: the game server on HOST, a fake hall and the
# client with a program folder and runtime folder of its own.
start_player() {
    local name=$1 out="$WORK/server-$1.out"
    "$BUILD/gameserver" "$SCRIPTS/$2" 0 "$HOST" > "$out" 2>&1 &
    PIDS+=($!)
    await_line "$out" '^port ' "$!" || true
    local port
    port=$(awk '/^port /{print $2; exit}' "$out")
    [ -n "$port" ] || { cat "$out"; fail "game server of $name did not start"; }
    mkdir -p "$WORK/prog-$name" && cp "$WORK/prog/$(basename "$CLIENT")" "$AUDIO_MODULE" "$WORK/prog-$name/"
    printf '[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=%s\r\n' "$RELAY_SECRET" > "$WORK/prog-$name/vidiosetting.ini"
    # demo keeps the file to itself, bob lets everyone read it.
    local mode=644
    if [ "$name" = demo ]; then mode=600; fi
    chmod "$mode" "$WORK/prog-$name/vidiosetting.ini"
    mkdir -m 0700 "$WORK/run-$name"
    XDG_RUNTIME_DIR="$WORK/run-$name" "$BUILD/fakehall" listen "$HALL_TITLE" > "$WORK/hall-$name.out" 2>&1 &
    PIDS+=($!)
    await_line "$WORK/hall-$name.out" listening "$!" || true
    start_xvfb "$name"
    local display_var="DISPLAY_OF_$name"
    # The X keyboard library reads past a string under strict string checks
    # (as in app_window_e2e.sh, the client runs on xcb without them).
    DISPLAY=${!display_var} QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$WORK/run-$name" ASAN_OPTIONS=detect_leaks=0 \
        "$WORK/prog-$name/$(basename "$CLIENT")" \
        "$(e2e_line account="$name" key=Zq4videoKey host="$HOST" port="$port")" > "$WORK/client-$name.out" 2>&1 &
    PIDS+=($!)
}

# wait_frames NAME POSITION PEER: FRAMES_WANTED frames of PEER have reached
# the client's view at POSITION.
wait_frames() {
    local pattern="video: position $2 shows a frame of $3 ("
    for _ in $(seq $(( VIDEO_WAIT_SECONDS * 10 ))); do
        [ "$(grep -cF -- "$pattern" "$WORK/client-$1.out" || true)" -ge "$FRAMES_WANTED" ] && return 0
        sleep 0.1
    done
    tail -20 "$WORK/client-$1.out"
    cat "$RELAY_OUT"
    fail "$1 did not show $3's video at position $2"
}

# pattern_pixels PNG THIRD: pixels of the test pattern's yellow bar in that
# third (0 left, 1 middle, 2 right) of the screen's top band, where the
# other players' portraits and video views sit (the own preview is at the
# bottom). No picture of the table itself has that colour.
pattern_pixels() {
    convert "$1" -crop "344x110+$(( $2 * 340 ))+0" +repage -fill black +opaque '#C0C000' -fill white -opaque '#C0C000' \
        -format '%[fx:round(mean*w*h)]' info:
}

# shows_peer NAME THIRD: the screenshot of NAME's table shows the peer's
# video in that third of the top band and nowhere else there.
shows_peer() {
    local shot="$SHOTS/$SHOT_NAME-$1.png" third count
    for third in 0 1 2; do
        count=$(pattern_pixels "$shot" "$third")
        if [ "$third" = "$2" ]; then
            [ "$count" -ge 500 ] || fail "$1's screenshot shows no peer video where it belongs ($count pixels)"
        else
            [ "$count" -eq 0 ] || fail "$1's screenshot shows video in third $third"
        fi
    done
}

start_player demo video-hand.script
start_player bob video-hand-bob.script
wait_frames demo 1 bob
wait_frames bob 3 demo
for name in demo bob; do
    display_var="DISPLAY_OF_$name"
    DISPLAY=${!display_var} import -window root "$SHOTS/$SHOT_NAME-$name.png" || fail "no screenshot of $name"
    out="$WORK/client-$name.out"
    # Frames of the other seats' players, who have no client here, never come.
    if grep -E 'video: position [0-9] shows a frame of (carol|dave)' "$out"; then fail "$name shows an absent player"; fi
    if grep -F 'Zq4videoKey' "$out"; then fail "the key reached $name's output"; fi
    if grep -F "$RELAY_SECRET" "$out"; then fail "the relay's secret reached $name's output"; fi
    if grep -F 'no video from the relay' "$out"; then fail "$name names a refusal"; fi
done
# Only bob's settings file may be read by others, and bob is told once.
[ "$(grep -c 'holds relaysecret and other users may read it' "$WORK/client-bob.out")" -eq 1 ] ||
    fail "bob was not told once that others may read his relay secret"
if grep -F 'other users may read it' "$WORK/client-demo.out"; then fail "demo was told of a private file"; fi
if grep -F "$RELAY_SECRET" "$RELAY_OUT"; then fail "the relay printed its secret"; fi
if grep -E 'login of "(demo|bob)".* refused' "$RELAY_OUT"; then fail "the relay refused a player's login"; fi
if [ -n "${RELAY_FLOOD:-}" ]; then
    # The flood held the room while the players logged in.
    kill -TERM "$FLOOD_PID"
    wait "$FLOOD_PID" || { cat "$FLOOD_OUT"; fail "the flood's connections were not all answered"; }
    cat "$FLOOD_OUT"
elif grep -F 'refused' "$RELAY_OUT"; then
    fail "the relay refused a login"
fi
finish_checks Zq4videoKey
# Position 1 is the top left of the table, position 3 the top right.
shows_peer demo 0
shows_peer bob 2
echo PASS
