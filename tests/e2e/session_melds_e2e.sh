#!/usr/bin/env bash
# The melds script: claims of every kind on every seat, 开杠 of each kind and
# a hu of two seats on one discard, laid out by the real executable without a
# dropped frame; then the hall closes the table.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4meldKey
start_hall
start_script melds.script
start_client "$(e2e_line key="$KEY")"
wait_hall 0x303 1 15
wait_say melds-done 90
# The client reads one frame per 100 ms: let it catch up with the script.
sleep 3
kill -0 "$CLIENT_PID" || fail "client ended"
# The hall closes the table (the hand is still in play, so a leave request would be refused).
post_client 0x400
wait_server 15
finish_checks "$KEY"
echo PASS
