#!/usr/bin/env bash
# Login through microsocks, without and with user and password.
source "$(dirname "$0")/session_lib.sh" "$@"
start_hall
free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }
listening() { python3 -c 'import socket,sys; socket.create_connection(("127.0.0.1",int(sys.argv[1])),1)' "$1" 2>/dev/null; }
for auth in none password; do
    PPORT=$(free_port)
    PROXY_OUT="$WORK/proxy-$auth.out"
    if [ $auth = none ]; then
        microsocks -i 127.0.0.1 -p "$PPORT" > "$PROXY_OUT" 2>&1 & PIDS+=($!); USER=; PASS=
    else
        microsocks -i 127.0.0.1 -p "$PPORT" -u tester -P Pz8proxy > "$PROXY_OUT" 2>&1 & PIDS+=($!); USER=tester; PASS=Pz8proxy
    fi
    for _ in $(seq 100); do listening "$PPORT" && break; sleep 0.05; done
    start_server "
accept within=10000
expect cmd=18 text@16=bob
send cmd=18 v3=1
"
    start_client "$(e2e_line account=bob key=Kq7secret mode=5 proxyhost=127.0.0.1 proxyport="$PPORT" proxyuser="$USER" proxypass="$PASS")"
    wait_server 15
    # The game server was reached through the proxy, not directly.
    grep -q "connected to 127.0.0.1:$SERVER_PORT" "$PROXY_OUT" || { cat "$PROXY_OUT"; fail "no connection through the proxy ($auth)"; }
    finish_checks Kq7secret
    [ $auth = none ] || finish_checks Pz8proxy
    # The next client starts only once this one has let go of its lock.
    kill "$CLIENT_PID" 2>/dev/null || true
    wait "$CLIENT_PID" 2>/dev/null || true
done
echo PASS
