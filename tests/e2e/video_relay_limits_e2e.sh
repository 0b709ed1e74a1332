#!/usr/bin/env bash
# The relay under a small limit of open files (prlimit) fits its waiting room,
# and then its players, into the limit, and its start line says so.
#
# A room of a few hundred full of equals: a flood of one connection that owes
# its proof from each of twice as many addresses as the room has places, each
# opened again as soon as the relay closes it, leaves every address in the
# room and in the lobby with one place, so nobody is put out or turned away
# for a newcomer, and newcomers wait in turn for the places the login
# deadline frees. Real logins from fresh addresses, one every few seconds,
# are each in within LOGIN_SECONDS and none is reset (relay_room.py
# "steady").
#
# Out of descriptors, under a limit too small for the players too: every
# player the relay takes logs in at once from one address, more than its
# room and lobby hold, and none is turned away; one more is refused as the
# relay is full. With its limit then lowered to the descriptors it holds, the
# relay says once that accepting failed, uses at most MAX_CPU percent of a
# core while connections wait to be accepted, and lets a fresh login in once
# the players have gone (relay_room.py "exhausted").
source "$(dirname "$0")/session_lib.sh" "$@"
PROBE="$(dirname "$0")/relay_room.py"
# A newcomer waits behind as many of the flood's connections as the room
# holds, for the places two rounds of the 10 s login deadline free; and a
# margin.
readonly LOGIN_SECONDS=30
readonly MAX_CPU=50
(umask 077; printf 'limited relay secret\n' > "$WORK/relay.secret")

# start_relay FILES: a relay with the secret whose process may open at most
# FILES files; sets RELAY_PID, RELAY_PORT, RELAY_OUT, and ROOM and PLAYERS to
# what its start line says they were lowered to (empty: not lowered).
start_relay() {
    RELAY_OUT="$WORK/relay$1.out"
    prlimit --nofile="$1:$1" "$BUILD/videorelay" --listen 127.0.0.1 --port 0 \
        --secret-file "$WORK/relay.secret" > "$RELAY_OUT" 2>&1 &
    RELAY_PID=$!
    PIDS+=("$RELAY_PID")
    await_line "$RELAY_OUT" '^listening ' "$RELAY_PID" || true
    RELAY_PORT=$(awk '/^listening /{print $2; exit}' "$RELAY_OUT")
    [ -n "$RELAY_PORT" ] || { cat "$RELAY_OUT"; fail "the relay did not start under a limit of $1 files"; }
    local said
    said=$(grep -m 1 "may open at most $1 files" "$RELAY_OUT") \
        || { cat "$RELAY_OUT"; fail "no start line says the relay may open at most $1 files"; }
    ROOM=$(sed -n 's/.*waiting room holds \([0-9]*\) connections not logged in instead of 4096.*/\1/p' <<<"$said")
    PLAYERS=$(sed -n 's/.* takes \([0-9]*\) players\{0,1\} instead of 256.*/\1/p' <<<"$said")
}

stop_relay() {
    kill "$RELAY_PID" 2>/dev/null
    wait "$RELAY_PID" 2>/dev/null || true
}

# probe ARGS...: relay_room.py against the running relay.
probe() {
    python3 "$PROBE" "$@" || {
        grep -v ' refused: ' "$RELAY_OUT" | tail -n 20
        fail "relay_room.py $*"
    }
}

start_relay 800
[ -n "$ROOM" ] || { cat "$RELAY_OUT"; fail "under 800 files the start line does not say the waiting room was lowered"; }
probe --room "$ROOM" "$RELAY_PORT" "$WORK/relay.secret" "$RELAY_PID" \
    "steady:4:$LOGIN_SECONDS:own:3" "owing:51:$(( 2 * ROOM )):1"
stop_relay

start_relay 200
[ -n "$ROOM" ] && [ -n "$PLAYERS" ] \
    || { cat "$RELAY_OUT"; fail "under 200 files the start line does not say both the room and the players were lowered"; }
probe --log "$RELAY_OUT" "$RELAY_PORT" "$WORK/relay.secret" "$RELAY_PID" "exhausted:$PLAYERS:$MAX_CPU:$LOGIN_SECONDS"
said=$(grep -c 'accepting connections failed (.*); trying again every 100 ms' "$RELAY_OUT" || true)
[ "$said" -eq 1 ] || { cat "$RELAY_OUT"; fail "the relay said $said times that accepting failed, where once a minute is all"; }
stop_relay
echo PASS
