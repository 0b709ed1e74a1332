#!/usr/bin/env bash
# The game-abort script: the client sends its leave frame, closes the
# connection, stays up with the notice and does not reconnect.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4abortKey
start_hall
start_script abort.script
start_client "demo\$$KEY\$127.0.0.1\$$SERVER_PORT\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$0\$0\$"
wait_server 45
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
