#!/usr/bin/env bash
# The demo props plug-in shut down in the middle of the treasure-box round: a
# player-info frame closes the props gate while the own box waits to be
# chosen. The hand's result is shown and recorded once, without the prop
# lines and coins (90 for bob, -30 for each other seat), and the table goes
# on to the next hand: the ready countdown runs out and the continue frame
# goes to the server.
source "$(dirname "$0")/session_lib.sh" "$@"
source "$(dirname "$0")/record_lib.sh"
KEY=Zq4goneKey

install_demo_props
start_hall
start_script props-gone.script
start_client "$(e2e_line key="$KEY" props=1)"
wait_say continued 90
grep -q 'treasure-box round' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "no treasure-box round before the shut-down"; }
grep -q 'plug-in gone before the hand' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the result did not wait on the plug-in"; }
expect_result_without_props
finish_checks "$KEY"
echo PASS
