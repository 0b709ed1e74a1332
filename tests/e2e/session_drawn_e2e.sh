#!/usr/bin/env bash
# The drawn-hand script: "in game" during the hand, "closed" once the four
# zero results are in; the ready countdown readies the player; the hall's
# leave request sends the leave frame.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4drawnKey
start_hall
start_script drawn.script
start_client "demo\$$KEY\$127.0.0.1\$$SERVER_PORT\$e2e\$0\$\$\$\$\$0\$$HALL_TITLE\$\$0\$0\$"
wait_say in-hand 30
sleep 1
post_client 0x465
wait_hall 0x465 1 5
wait_say drawn 30
sleep 2
post_client 0x465
wait_hall 0x400 1 5
# The ready countdown runs out after 15 s and readies the player itself
# (the script goes on only once that frame has come).
wait_say continued 25
post_client 0x303
wait_server 15
sent "recv cmd=16 seat=2 v=0,0,0,1"
sent "recv cmd=16 seat=2 v=0,0,0,0"
finish_checks "$KEY"
echo PASS
