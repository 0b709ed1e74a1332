#!/usr/bin/env bash
# A player leaves after the round over: the client sends its ready frame when
# the countdown runs out, the table is seated again and the next hand's deal
# is taken whole (no tile dropped).
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4roundKey
start_hall
start_script left-after-round.script
start_client "$(e2e_line key="$KEY")"
wait_server 90
sent "recv cmd=16 seat=0 v=0,0,0,1"
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
