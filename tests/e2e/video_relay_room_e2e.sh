#!/usr/bin/env bash
# The relay's waiting room lets every honest login in while floods of
# connections that never log in hold it, each connection opened again as
# soon as the relay closes it (relay_room.py): a real login, from another
# address or from one a flood shares, is in within LOGIN_SECONDS beside
# floods of up to 2,000 connections from one to a thousand addresses; a
# burst of 256 logins whose proofs come up to 1.5 s late, from one address
# or from 256, is all in within BURST_SECONDS, also while a flood from three
# addresses fills the room. A fresh relay with a secret takes each case, and
# the logins start once it holds the case's flood.
source "$(dirname "$0")/session_lib.sh" "$@"
ROOM="$(dirname "$0")/relay_room.py"
readonly LOGIN_SECONDS=3
readonly BURST_SECONDS=10
(umask 077; printf 'waiting room secret\n' > "$WORK/relay.secret")

# check CHECK FLOOD...: one case against a relay of its own.
check() {
    local out="$WORK/relay.out"
    "$BUILD/videorelay" --listen 127.0.0.1 --port 0 --secret-file "$WORK/relay.secret" > "$out" 2>&1 &
    local pid=$!
    PIDS+=("$pid")
    await_line "$out" '^listening ' "$pid" || true
    local port
    port=$(awk '/^listening /{print $2; exit}' "$out")
    [ -n "$port" ] || { cat "$out"; fail "the relay did not start"; }
    python3 "$ROOM" "$port" "$WORK/relay.secret" "$pid" "$@" || {
        grep -v ' refused: ' "$out" | tail -n 20
        fail "logins held out: $*"
    }
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

steady="steady:6:$LOGIN_SECONDS"
check "$steady:127.0.0.1" owing:31:10:100
check "$steady:127.0.0.1" owing:32:1:1000
check "$steady:127.0.0.1" silent:33:1:1000
check "$steady:127.0.0.1" owing:34:1000:1
check "$steady:127.0.0.1" owing:35:1000:2
check "$steady:shared" owing:36:1:50 owing:37:300:1
check "$steady:shared" owing:38:1:30 owing:39:300:1
for delay in 0 0.7 1.5; do
    check "burst:256:$delay:$BURST_SECONDS:127.0.0.1"
    check "burst:256:$delay:$BURST_SECONDS:own"
done
check "burst:256:1.5:$BURST_SECONDS:127.0.0.1" owing:41:3:1400
check "burst:256:1.5:$BURST_SECONDS:own" owing:42:3:1400
echo PASS
