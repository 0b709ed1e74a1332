#!/usr/bin/env bash
# Hand counts at the 32-bit limit from the player-info frame: the round over
# counts the hand without overflowing, and the client stays at the table.
source "$(dirname "$0")/session_lib.sh" "$@"
start_hall
start_script lose-count-limit.script
start_client "demo\$Rk1\$127.0.0.1\$$SERVER_PORT\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$0\$0\$"
wait_server 60
if grep -E 'runtime error|AddressSanitizer' "$CLIENT_OUT"; then fail "sanitizer report"; fi
kill -0 "$CLIENT_PID" || { cat "$CLIENT_OUT"; fail "client ended"; }
echo PASS
