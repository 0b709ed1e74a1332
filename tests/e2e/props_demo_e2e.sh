#!/usr/bin/env bash
# A hand with the demo props plug-in in the program folder's plugin/tools/:
# the plug-in's score frame before the round over gives a treasure-box round,
# which ends in the settlement and the ready countdown (the continue frame).
# The same hand without a plug-in goes straight to the settlement.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4propsKey
PLUGIN="$BUILD/props-demo/libmohe-demoprops.so"
[ -f "$PLUGIN" ] || fail "demo plug-in not built: $PLUGIN"
LINE="demo\$$KEY\$127.0.0.1\$%s\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$1\$0\$"

mkdir -p "$WORK/prog/plugin/tools"
cp "$PLUGIN" "$WORK/prog/plugin/tools/"
start_hall
start_script props.script
# shellcheck disable=SC2059
start_client "$(printf "$LINE" "$SERVER_PORT")"
wait_say continued 90
grep -q 'treasure-box round' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "no treasure-box round"; }
grep -q 'hand results shown after the props round' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the round did not end in the settlement"; }
finish_checks "$KEY"
kill "$CLIENT_PID" 2>/dev/null || true
wait "$CLIENT_PID" 2>/dev/null || true

# Without a plug-in the props stay off and the table plays as before.
rm -rf "$WORK/prog/plugin"
start_script props.script
# shellcheck disable=SC2059
start_client "$(printf "$LINE" "$SERVER_PORT")"
wait_say continued 90
if grep -q 'treasure-box round' "$CLIENT_OUT"; then fail "a treasure-box round without a plug-in"; fi
finish_checks "$KEY"
echo PASS
