#!/usr/bin/env bash
# The restore script: the connection drops in the middle of a hand; the
# reconnect frame carries the table's reconnect key and the last token; the
# table is restored and the hand goes on until the game is called off.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4restoreKey
start_hall
start_script restore.script
start_client "$(e2e_line key="$KEY")"
wait_server 50
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
