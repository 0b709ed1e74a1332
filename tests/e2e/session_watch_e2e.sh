#!/usr/bin/env bash
# The spectator script: a watch-mode client (user number 701) joins a running
# hand; told by the hall to leave now, its leave frame carries the watched
# player's seat, which only the spectator seating can have found. While the
# restored hand runs, the hall's request to leave is answered that a hand is
# in progress, and the watcher stays.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4watchKey
start_hall
start_script watch.script
start_client "$(e2e_line key="$KEY" watch=701)"
wait_say watching 30
sleep 2
post_client 0x303
wait_hall 0x465 1 15
post_client 0x400
wait_server 15
finish_checks "$KEY"
echo PASS
