# Shared steps of the tests that run the client against the game server: a
# script of tools/gameserver/scripts played, waits for its "say" marks, and
# the checks every run ends with. Usage: source session_lib.sh CLIENT BUILD
source "$(dirname "${BASH_SOURCE[0]}")/net_lib.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/drop_lib.sh"
SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/gameserver/scripts" && pwd)"
# The client's diagnostics name every frame it drops or refuses.
export MOHE_DEBUG_LOG=1

# start_script NAME: sets SERVER_PORT and SERVER_OUT.
start_script() {
    SERVER_OUT="$WORK/server.out"
    "$BUILD/gameserver" "$SCRIPTS/$1" > "$SERVER_OUT" 2>&1 &
    PIDS+=($!)
    SERVER_PID=$!
    await_line "$SERVER_OUT" '^port ' "$SERVER_PID" || true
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

# A test whose script sends frames the client must drop or refuse sets this
# to an extended regex matching those lines of the client's output; they must
# show, and no other such line.
MEANT_REFUSALS=""

# install_demo_props: the demo props plug-in in the program folder's
# plugin/tools/, where the client loads a plug-in from.
install_demo_props() {
    local plugin="$BUILD/props-demo/libmohe-demoprops.so"
    [ -f "$plugin" ] || fail "demo plug-in not built: $plugin"
    mkdir -p "$WORK/prog/plugin/tools"
    cp "$plugin" "$WORK/prog/plugin/tools/"
}

# finish_checks KEY: no client of the run (each writes a client*.out) dropped
# or refused a frame but those meant; the key is in no output, no file of a
# program folder and no peer's log.
finish_checks() {
    local unmeant
    unmeant=$(drop_lines "$WORK"/client*.out)
    if [ -n "$MEANT_REFUSALS" ]; then
        grep -qE -- "$MEANT_REFUSALS" <<<"$unmeant" || fail "the client did not drop or refuse: $MEANT_REFUSALS"
        unmeant=$(grep -vE -- "$MEANT_REFUSALS" <<<"$unmeant" || true)
    fi
    if [ -n "$unmeant" ]; then
        echo "$unmeant"
        fail "the client dropped or refused a frame its test did not mean"
    fi
    no_secret "$1"
    if grep -qF -- "$1" "$WORK"/server*.out "$WORK"/hall*.out; then fail "the key is in a peer's log"; fi
}
