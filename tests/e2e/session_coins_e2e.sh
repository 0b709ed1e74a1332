#!/usr/bin/env bash
# The coins script: coin changes, another player short of coins (the client
# stays), then the own player short: the connection closes without a leave
# frame and the client does not reconnect.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4coinsKey
start_hall
start_script coins.script
start_client "demo\$$KEY\$127.0.0.1\$$SERVER_PORT\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$0\$0\$"
wait_server 45
if grep -q '^recv cmd=16 ' "$SERVER_OUT"; then fail "leave frame after the connection was closed"; fi
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
