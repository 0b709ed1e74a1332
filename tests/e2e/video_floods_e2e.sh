#!/usr/bin/env bash
# Floods of small video-relay messages cost the process that takes them no
# more than a bounded piece of what is sent, and the client stays answering:
# - a logged-in peer floods Format messages at a partner that never reads;
# - a connection that never logs in floods a relay with a shared secret;
# - a hostile relay floods the client with PeerState messages and reads
#   nothing, while the hall asks the client for its status twice a second.
# Each process may grow by GROWTH_MB over its size before the flood, and the
# client answers every status query within ANSWER_SECONDS.
source "$(dirname "$0")/session_lib.sh" "$@"
FLOODS="$(dirname "$0")/relay_floods.py"
readonly GROWTH_MB=40
readonly ANSWER_SECONDS=1
readonly FLOOD_SECONDS=10
# The sanitizers set aside what is freed, up to 256 MB, before using it
# again; with a small quarantine the resident size measures what the process
# holds rather than how much it has freed.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=4:detect_leaks=0"

# start_relay [SECRET_FILE]: sets RELAY_PID and RELAY_PORT.
start_relay() {
    local out="$WORK/relay$#.out"
    : > "$out"
    "$BUILD/videorelay" --listen 127.0.0.1 --port 0 ${1:+--secret-file "$1"} > "$out" 2>&1 &
    RELAY_PID=$!
    PIDS+=("$RELAY_PID")
    await_line "$out" '^listening ' "$RELAY_PID" || true
    RELAY_PORT=$(awk '/^listening /{print $2; exit}' "$out")
    [ -n "$RELAY_PORT" ] || { cat "$out"; fail "the relay did not start"; }
}

start_relay
python3 "$FLOODS" paired 127.0.0.1 "$RELAY_PORT" "$RELAY_PID" "$FLOOD_SECONDS" "$GROWTH_MB" \
    || fail "the relay's memory under a Format flood"
(umask 077; printf 'flood table secret\n' > "$WORK/relay.secret")
start_relay "$WORK/relay.secret"
python3 "$FLOODS" unproved 127.0.0.1 "$RELAY_PORT" "$RELAY_PID" "$FLOOD_SECONDS" "$GROWTH_MB" \
    || fail "the relay's memory under a flood from a connection that never logs in"

# The client plays a hand with video on against the hostile relay on its
# game server's host, port 8888; another loopback address when that is taken.
export MOHE_VIDEO_TEST_PATTERN=1
printf '[vidiosetting]\r\nvidiovalue=1\r\n' > "$WORK/prog/vidiosetting.ini"
start_hall
RELAY_OUT="$WORK/hostile.out"
# Where the client takes the hall's messages (DESIGN.md: the caption's hex).
CLIENT_SOCKET="$XDG_RUNTIME_DIR/mohe/w-$(printf '%s' "$CLIENT_CAPTION" | od -An -tx1 | tr -d ' \n')"
for _ in $(seq 8); do
    HOST="127.$(( RANDOM % 250 + 1 )).$(( RANDOM % 250 + 1 )).$(( RANDOM % 250 + 1 ))"
    python3 -u "$FLOODS" client "$HOST" "$WORK/client.pid" "$FLOOD_SECONDS" "$GROWTH_MB" "$ANSWER_SECONDS" \
        "$HALL_OUT" "$CLIENT_SOCKET" > "$RELAY_OUT" 2>&1 &
    FLOOD_PID=$!
    if await_line "$RELAY_OUT" '^listening' "$FLOOD_PID"; then PIDS+=("$FLOOD_PID"); break; fi
    FLOOD_PID=
done
[ -n "${FLOOD_PID:-}" ] || { cat "$RELAY_OUT"; fail "the hostile relay did not start"; }
SERVER_OUT="$WORK/server.out"
"$BUILD/gameserver" "$SCRIPTS/video-hand.script" 0 "$HOST" > "$SERVER_OUT" 2>&1 &
PIDS+=($!)
await_line "$SERVER_OUT" '^port ' "$!" || true
SERVER_PORT=$(awk '/^port /{print $2; exit}' "$SERVER_OUT")
[ -n "$SERVER_PORT" ] || { cat "$SERVER_OUT"; fail "game server did not start"; }
start_client "$(e2e_line account=demo key=Zq4videoKey host="$HOST")"
echo "$CLIENT_PID" > "$WORK/client.pid"
rc=0
wait "$FLOOD_PID" || rc=$?
cat "$RELAY_OUT"
[ "$rc" -eq 0 ] || { tail -20 "$CLIENT_OUT"; fail "the client under a PeerState flood"; }
kill -0 "$CLIENT_PID" 2>/dev/null || fail "the client ended"
echo PASS
