#!/usr/bin/env bash
# The coins script: coin changes, another player short of coins (the client
# stays), then the own player short: the connection closes without a leave
# frame and the client does not reconnect.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4coinsKey
start_hall
start_script coins.script
start_client "$(e2e_line key="$KEY")"
wait_server 45
if grep -q '^recv cmd=16 ' "$SERVER_OUT"; then fail "leave frame after the connection was closed"; fi
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
