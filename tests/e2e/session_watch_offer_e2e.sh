#!/usr/bin/env bash
# A spectator given a claim offer for the watched seat never answers for
# that player: the script's quiet step fails on any pass, claim or discard.
# The offer is the one frame the client drops.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4offerKey
MEANT_REFUSALS='watch mode: claim offer for seat 1 dropped'
start_hall
start_script watch-claim-offer.script
start_client "$(e2e_line key="$KEY" watch=701)"
wait_server 60
kill -0 "$CLIENT_PID" || { cat "$CLIENT_OUT"; fail "client ended"; }
finish_checks "$KEY"
echo PASS
