#!/usr/bin/env bash
# Login through microsocks, without and with user and password.
source "$(dirname "$0")/net_lib.sh" "$@"
start_hall
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
for auth in none password; do
    PPORT=$(free_port)
    if [ $auth = none ]; then
        microsocks -i 127.0.0.1 -p "$PPORT" & PIDS+=($!); USER=; PASS=
    else
        microsocks -i 127.0.0.1 -p "$PPORT" -u tester -P Pz8proxy & PIDS+=($!); USER=tester; PASS=Pz8proxy
    fi
    sleep 0.3
    start_server "
accept within=10000
expect cmd=18 text@16=bob
send cmd=18 v3=1
"
    start_client "bob\$Kq7secret\$127.0.0.1\$$SERVER_PORT\$e2e\$5\$127.0.0.1\$$PPORT\$$USER\$$PASS\$0\$$HALL_TITLE\$\$0\$0\$"
    wait_server 15
    no_secret Kq7secret
    [ $auth = none ] || no_secret Pz8proxy
    kill "$CLIENT_PID" 2>/dev/null || true
done
echo PASS
