#!/usr/bin/env bash
# A spectator given a claim offer for the watched seat never answers for
# that player: the script's quiet step fails on any pass, claim or discard.
source "$(dirname "$0")/session_lib.sh" "$@"
start_hall
start_script watch-claim-offer.script
start_client "$(e2e_line key=Rk1 watch=701)"
wait_server 60
kill -0 "$CLIENT_PID" || { cat "$CLIENT_OUT"; fail "client ended"; }
grep -q 'claim offer for seat 1 dropped' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "no drop line"; }
echo PASS
