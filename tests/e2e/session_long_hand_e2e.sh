#!/usr/bin/env bash
# The long-hand script: draws and discards round the table far past the wall
# end. The real client follows every frame (none dropped) and stays up to the
# drawn end of the hand, and the hall hears that a hand started.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Lh7longKey
start_hall
start_script long-hand.script
start_client "$(e2e_line key="$KEY")"
wait_hall 0x303 1 15
wait_say in-hand 30
wait_hall 0x467 1 10
wait_say long-hand 90
wait_say hand-over 30
sleep 3
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
