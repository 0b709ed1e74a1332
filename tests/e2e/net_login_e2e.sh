#!/usr/bin/env bash
# Direct login, keep-alive every 5 s, and the hall's status query, leave
# request and reconnect request.
source "$(dirname "$0")/session_lib.sh" "$@"
start_hall
start_server "
ignore cmd=24
accept within=10000
expect cmd=18 text@16=alice text@32=Kq7secret
send cmd=18 v3=1
expect cmd=24 after=4500 within=5600
expect cmd=24 after=4500 within=5600
expect cmd=16 v3=0 within=20000
expect-closed within=5000
accept within=10000
expect cmd=18 text@16=alice
"
start_client "$(e2e_line account=alice key=Kq7secret)"
wait_hall 0x303 1 10
sleep 11
post_client 0x465
wait_hall 0x400 1 5
post_client 0x303
wait_hall 0x400 2 5
post_client 0x16
wait_server 30
finish_checks Kq7secret
echo PASS
