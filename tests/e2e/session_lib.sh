# Shared steps of the session script tests: the game server playing a script
# of tools/gameserver/scripts, waits for its "say" marks, and the checks every
# run ends with. Usage: source session_lib.sh CLIENT BUILD
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" "$@"
SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/gameserver/scripts" && pwd)"
# The client's diagnostics name every frame it drops.
export MOHE_DEBUG_LOG=1

# start_script NAME: sets SERVER_PORT and SERVER_OUT.
start_script() {
    SERVER_OUT="$WORK/server.out"
    "$BUILD/gameserver" "$SCRIPTS/$1" > "$SERVER_OUT" 2>&1 &
    PIDS+=($!)
    SERVER_PID=$!
    for _ in $(seq 100); do grep -q '^port ' "$SERVER_OUT" && break; sleep 0.05; done
    SERVER_PORT=$(awk '/^port /{print $2; exit}' "$SERVER_OUT")
    [ -n "$SERVER_PORT" ] || fail "game server did not start"
}

# wait_say MARK SECONDS: the script has reached "say MARK".
wait_say() {
    for _ in $(seq $(( $2 * 10 ))); do grep -q "^say $1\$" "$SERVER_OUT" && return 0; sleep 0.1; done
    cat "$SERVER_OUT"
    fail "the script did not reach $1"
}

# sent LINE: the client sent this frame ("recv cmd=16 seat=2 v=0,0,0,0").
sent() { grep -qx -- "$1" "$SERVER_OUT" || { cat "$SERVER_OUT"; fail "not sent: $1"; }; }

# A test whose script sends frames the client must refuse sets this to an
# extended regex matching those "refused" lines; each must show, and no other.
MEANT_REFUSALS=""

# finish_checks KEY: no dropped or refused frame but those meant, the key in
# no output or log.
finish_checks() {
    if grep -E 'dropped|ignored|cut short' "$CLIENT_OUT"; then fail "the client dropped a frame"; fi
    local refused
    refused=$(grep -E 'refused' "$CLIENT_OUT" || true)
    if [ -n "$MEANT_REFUSALS" ]; then
        grep -qE -- "$MEANT_REFUSALS" <<<"$refused" || fail "the client did not refuse: $MEANT_REFUSALS"
        refused=$(grep -vE -- "$MEANT_REFUSALS" <<<"$refused" || true)
    fi
    if [ -n "$refused" ]; then
        echo "$refused"
        fail "the client refused a frame the script did not mean to be refused"
    fi
    no_secret "$1"
    if grep -qF -- "$1" "$SERVER_OUT" "$HALL_OUT"; then fail "the key is in a peer's log"; fi
}
