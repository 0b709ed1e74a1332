#!/usr/bin/env bash
# The players-leaving script: no keep-alive while seated, the keep-alive back
# after a player left, the leave frame and close when the table says players
# left.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4leaveKey
start_hall
start_script leaving.script
start_client "demo\$$KEY\$127.0.0.1\$$SERVER_PORT\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$0\$0\$"
wait_server 50
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
