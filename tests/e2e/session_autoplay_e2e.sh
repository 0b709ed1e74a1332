#!/usr/bin/env bash
# Automatic mode (command line field 11 = 1): the client lets every offer's
# countdown run out and answers by itself; the game server's script checks
# the pass, the chosen discard, the declined and the made peng, and the hu.
# In automatic mode the window takes the caption of field 13 and listens for
# the hall's messages under it.
export CLIENT_CAPTION=autodemo
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4autoKey
start_hall
start_script autoplay.script
start_client "$(e2e_line key="$KEY" auto=1 caption="$CLIENT_CAPTION")"
wait_hall 0x303 1 15
wait_say in-hand 30
wait_say hand-over 60
sleep 3
post_client 0x303
wait_server 15
sent "recv cmd=2 seat=2 v=0,1,0,16401"
sent "recv cmd=7 seat=2 v=8,8323,8323,8323"
sent "recv cmd=7 seat=2 v=128,0,0,0"
sent "recv cmd=16 seat=2 v=0,0,0,0"
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks "$KEY"
echo PASS
