#!/usr/bin/env bash
# What the player sees when the client cannot start its game: a command line
# it cannot connect with shows a box naming the problem, and a game server
# host that cannot be looked up shows the box of a failed connection. Either
# way the window does not stay on "正在连接服务器..." for ever: once the box is
# answered with Enter the client ends with status 1, and the error output
# says why. Started alone, with no hall to hand the screen back to, a client
# that cannot reach its game server, or whose game server closes the link
# (at once, or once the login frame is in), ends at once with status 1 and
# says why. A second instance says nothing of the relay secret's file.
source "$(dirname "$0")/net_lib.sh" "$@"
# The box comes up within this (sanitizer build, first paint).
readonly BOX_WAIT_SECONDS=30
# The client ends within this once the box is answered.
readonly END_WAIT_SECONDS=10
# The client sends the hall its connect request this often while it connects;
# after the end none may follow.
readonly CONNECT_PERIOD_SECONDS=0.2

start_xvfb
export ASAN_OPTIONS=detect_leaks=0:strict_string_checks=0

# answer_box TITLE STATUS: the box titled TITLE is up, Enter answers it, and
# the client ends with STATUS.
answer_box() {
    local id="" status=0
    for _ in $(seq $((BOX_WAIT_SECONDS * 10))); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [ -n "$id" ] && break
        kill -0 "$CLIENT_PID" 2>/dev/null || { cat "$CLIENT_OUT"; fail "the client ended without the box $1"; }
        sleep 0.1
    done
    [ -n "$id" ] || { cat "$CLIENT_OUT"; fail "no box titled $1"; }
    import -window root "$BUILD/e2e-screenshots/start-error-$2.png" 2>/dev/null || true
    xdotool windowfocus --sync "$id" key Return
    for _ in $(seq $((END_WAIT_SECONDS * 10))); do kill -0 "$CLIENT_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$CLIENT_PID" 2>/dev/null && fail "the client still runs after the box $1 was answered"
    wait "$CLIENT_PID" || status=$?
    [ "$status" -eq "$2" ] || { cat "$CLIENT_OUT"; fail "status $status after the box $1, not $2"; }
}
mkdir -p "$BUILD/e2e-screenshots"

# 1. Too few fields: no game server port.
start_client "demo\$key\$"
answer_box "警告" 1
grep -q 'field 4 (game server port) is missing' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the problem is not named"; }
echo "ok: a line without a port is refused with a box"

# ends_alone WHAT REASON: the client started with no hall ends by itself with
# status 1; its error output has the line REASON and names the missing hall.
ends_alone() {
    local status=0
    for _ in $(seq $((END_WAIT_SECONDS * 10))); do kill -0 "$CLIENT_PID" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$CLIENT_PID" 2>/dev/null && { cat "$CLIENT_OUT"; fail "$1 without a hall: the client still runs"; }
    wait "$CLIENT_PID" || status=$?
    [ "$status" -eq 1 ] || { cat "$CLIENT_OUT"; fail "$1 without a hall: status $status, not 1"; }
    grep -qxF "mohe-table: $2" "$CLIENT_OUT" \
        || { cat "$CLIENT_OUT"; fail "$1 without a hall: the reason is not on the error output"; }
    grep -q '^mohe-table: no game hall window' "$CLIENT_OUT" \
        || { cat "$CLIENT_OUT"; fail "$1 without a hall: the missing hall is not named"; }
}

# 2. No hall, and a game server that refuses the connection or a host that
#    cannot be looked up: no box, status 1, the reason on the error output.
for target in "127.0.0.1 47" "no.such.host.invalid 7000"; do
    read -r host port <<<"$target"
    start_client "$(e2e_line host="$host" port="$port")"
    ends_alone "$target" \
        "no connection to the game server $host port $port: the connection was refused, or the host is not known"
    echo "ok: $target without a hall ends with status 1 and says why"
done

# closing_peer MODE: a game server that accepts one connection and closes it,
# at once (MODE at-once) or once the login frame is in (after-login); sets
# PEER_PORT.
closing_peer() {
    rm -f "$WORK/peer.port"
    python3 - "$1" "$WORK/peer.port" <<'PY' &
import os, socket, sys
mode, port_file = sys.argv[1], sys.argv[2]
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(1)
with open(port_file + ".part", "w") as f:
    f.write(str(server.getsockname()[1]))
os.rename(port_file + ".part", port_file)
client, _ = server.accept()
got = b""
while mode == "after-login" and len(got) < 272:
    more = client.recv(272 - len(got))
    if not more:
        break
    got += more
client.close()
PY
    PIDS+=($!)
    for _ in $(seq 100); do [ -s "$WORK/peer.port" ] && break; sleep 0.05; done
    PEER_PORT=$(cat "$WORK/peer.port" 2>/dev/null || true)
    [ -n "$PEER_PORT" ] || fail "the closing game server did not start"
}

# 2b. No hall, and a game server that accepts and then closes the link: the
#     client does not wait on "正在连接服务器..."; status 1 and the reason.
for mode in at-once after-login; do
    closing_peer "$mode"
    start_client "$(e2e_line host=127.0.0.1 port="$PEER_PORT")"
    ends_alone "closed $mode" "the connection to the game server 127.0.0.1 port $PEER_PORT was closed from the other end"
    echo "ok: a game server that closes the link $mode without a hall ends the client with status 1 and says why"
done

# 2c. A relay secret in a file other users may read: the running client warns
#     once; a second instance ends on its box and says nothing of it.
printf '[vidiosetting]\r\nvidiovalue=1\r\nrelaysecret=e2e-relay-word\r\n' > "$WORK/prog/vidiosetting.ini"
chmod 0644 "$WORK/prog/vidiosetting.ini"
start_server "ignore cmd=24
accept within=60000
expect cmd=18 seat=0
expect cmd=16 within=600000"
start_client "$(e2e_line host=127.0.0.1)"
FIRST_PID=$CLIENT_PID
for _ in $(seq $((BOX_WAIT_SECONDS * 10))); do grep -q 'holds relaysecret' "$CLIENT_OUT" && break; sleep 0.1; done
grep -q 'holds relaysecret and other users may read it' "$CLIENT_OUT" \
    || { cat "$CLIENT_OUT"; fail "the running client does not warn about the secret's file"; }
mv "$CLIENT_OUT" "$WORK/client-first.out"
start_client "$(e2e_line host=127.0.0.1)"
answer_box "警告" 0
grep -q 'relaysecret' "$CLIENT_OUT" && { cat "$CLIENT_OUT"; fail "the second instance warns about the secret's file"; }
kill -0 "$FIRST_PID" 2>/dev/null || fail "the second instance ended the first"
kill "$FIRST_PID"
wait "$FIRST_PID" 2>/dev/null || true
rm "$WORK/prog/vidiosetting.ini"
no_secret e2e-relay-word
echo "ok: a second instance says nothing of the relay secret"

# 3. A host that cannot be looked up, with the hall there to be minimised and
#    restored around the box.
start_hall
start_client "$(e2e_line host=no.such.host.invalid port=7000)"
answer_box "墨禾麻将 - 网络连接提示" 1
grep -q '^mohe-table: no connection to the game server no.such.host.invalid port 7000: ' "$CLIENT_OUT" \
    || { cat "$CLIENT_OUT"; fail "the reason is not on the error output"; }
wait_hall 0x112 2 5
grep -q '^recv 0x112 0xf020 ' "$HALL_OUT" || fail "the hall was not minimised for the box"
grep -q '^recv 0x112 0xf120 ' "$HALL_OUT" || fail "the hall was not restored after the box"
before=$(wc -l <"$HALL_OUT")
sleep "$CONNECT_PERIOD_SECONDS"
sleep "$CONNECT_PERIOD_SECONDS"
[ "$(wc -l <"$HALL_OUT")" -eq "$before" ] || fail "messages to the hall after the end"
echo "ok: an unknown host gets the connection failure's box"
echo PASS
