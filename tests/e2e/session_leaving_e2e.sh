#!/usr/bin/env bash
# The players-leaving script: no keep-alive while seated, the keep-alive back
# after a player left, the leave frame and close when the table says players
# left.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4leaveKey
start_hall
start_script leaving.script
start_client "$(e2e_line key="$KEY")"
wait_server 50
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
