#!/usr/bin/env bash
# A dropped connection is followed by a silent reconnection whose frame carries
# the key and the token. When the server then goes away, the client keeps
# trying every few seconds and stays alive; a server back on the same port
# gets the reconnect frame again. (Giving up after the last attempt takes
# about a minute and is covered by the session's own tests.)
source "$(dirname "$0")/session_lib.sh" "$@"
# Long enough for two refused attempts three seconds apart.
readonly SERVER_AWAY_SECONDS=7
start_hall
start_server "
ignore cmd=24
accept within=10000
expect cmd=18
send cmd=18 v3=1
send cmd=16 v3=2 hex@260=5aa5 hex@268=80010000
sleep 500
close
accept within=8000
expect cmd=28 hex@260=5aa5 hex@268=80010000
send cmd=29 b15=1
sleep 500
"
FIRST_PORT=$SERVER_PORT
start_client "$(e2e_line account=carol key=Kq7secret)"
wait_server 20
# The script is over and the server gone: every attempt is refused now.
kill "$SERVER_PID" 2>/dev/null || true
sleep "$SERVER_AWAY_SECONDS"
kill -0 "$CLIENT_PID" || fail "client ended during the attempts"
start_server "
ignore cmd=24
accept within=10000
expect cmd=28 hex@260=5aa5 hex@268=80010000
send cmd=29 b15=1
sleep 500
" "$FIRST_PORT"
wait_server 15
kill -0 "$CLIENT_PID" || fail "client ended after the reconnection"
finish_checks Kq7secret
echo PASS
