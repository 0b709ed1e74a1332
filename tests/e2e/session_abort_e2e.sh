#!/usr/bin/env bash
# The game-abort script: the client sends its leave frame, closes the
# connection, stays up with the notice and does not reconnect.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4abortKey
start_hall
start_script abort.script
start_client "$(e2e_line key="$KEY")"
wait_server 45
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
