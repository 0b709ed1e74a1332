#!/usr/bin/env bash
# Hand counts at the 32-bit limit from the player-info frame: the round over
# counts the hand without overflowing, and the client stays at the table.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4countKey
start_hall
start_script lose-count-limit.script
start_client "$(e2e_line key="$KEY")"
wait_server 60
if grep -E 'runtime error|AddressSanitizer' "$CLIENT_OUT"; then fail "sanitizer report"; fi
kill -0 "$CLIENT_PID" || { cat "$CLIENT_OUT"; fail "client ended"; }
finish_checks "$KEY"
echo PASS
