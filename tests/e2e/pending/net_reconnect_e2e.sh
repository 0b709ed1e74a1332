#!/usr/bin/env bash
# A dropped connection is followed by a silent reconnection whose frame carries
# the key and the token; when every attempt fails the client gives up (about
# 66 s) and stays alive with the leave notice.
source "$(dirname "$0")/net_lib.sh" "$@"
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
start_client "carol\$Kq7secret\$127.0.0.1\$$SERVER_PORT\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$0\$0\$"
wait_server 20
# The server is gone now: every attempt is refused until the client gives up.
kill "$SERVER_PID" 2>/dev/null || true
sleep 5
kill -0 "$CLIENT_PID" || fail "client ended during the attempts"
sleep 70
wait_hall 0x112 1 5
no_secret Kq7secret
echo PASS
