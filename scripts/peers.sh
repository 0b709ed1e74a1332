# The client's peers for the demo and the idle measurement: the fake hall and
# the scripted game server, in a fresh work folder that goes, with the peers,
# when the calling script exits.
# Usage: source scripts/peers.sh; start_peers BUILD_DIR SCRIPT_FILE || ...
# Sets: work (the folder), port (the game server's), hall (the hall's title),
# server_pid and hall_pid; when the peers cannot start, start_peers returns 1
# and peers_error says why.

# Where the table window lies on a bare Xvfb screen (no window manager): its
# frame at the top left corner. Screenshots are cut to it.
readonly TABLE_WINDOW_AREA=1040x796+0+0

# How long the peers may take to come up.
readonly PEER_WAIT_STEPS=200
readonly STEP_SECONDS=0.05
# How long a peer may take to end once asked to, before it is killed: x11vnc
# holds its port for seconds unless it is waited for.
readonly PEER_STOP_STEPS=100

# Outside automatic mode the client talks to the hall under the platform's
# own title, whatever the command line names.
readonly hall="檀木山庄"

work=$(mktemp -d)
pids=()
server_pid="" hall_pid="" peers_error=""
# Every process started here ends before the script does, also on Ctrl-C.
stop_peers() {
    local p alive
    # A stopped peer is woken to take the signal and write its last lines.
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null && kill -CONT "$p" 2>/dev/null || true; done
    for _ in $(seq $PEER_STOP_STEPS); do
        alive=0
        for p in "${pids[@]}"; do kill -0 "$p" 2>/dev/null && alive=1; done
        ((alive)) || break
        sleep $STEP_SECONDS || true
    done
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    pids=()
}
cleanup() {
    stop_peers
    rm -rf "$work"
}
trap cleanup EXIT

start_peers() {
    local build=$1 script=$2
    "$build/fakehall" listen "$hall" > "$work/hall.out" 2>&1 &
    hall_pid=$!
    pids+=("$hall_pid")
    "$build/gameserver" "$script" > "$work/server.out" 2>&1 &
    server_pid=$!
    pids+=("$server_pid")
    # Each peer either comes up or ends; one that ends early does not cut
    # short the wait for the other, so that the reason given is the true one.
    local server_settled hall_settled
    for _ in $(seq $PEER_WAIT_STEPS); do
        server_settled=0 hall_settled=0
        grep -q '^port ' "$work/server.out" || ! kill -0 "$server_pid" 2>/dev/null && server_settled=1
        grep -q '^listening' "$work/hall.out" || ! kill -0 "$hall_pid" 2>/dev/null && hall_settled=1
        ((server_settled && hall_settled)) && break
        sleep $STEP_SECONDS || true
    done
    port=$(awk '/^port /{print $2; exit}' "$work/server.out")
    if [ -z "$port" ]; then
        peers_error="the game server did not start: $(head -n 1 "$work/server.out")"
        return 1
    fi
    if grep -q '^cannot listen as' "$work/hall.out"; then
        peers_error="another demo is running for this user (its fake hall answers as $hall); end it first, or run this one without a display"
        return 1
    fi
    if ! grep -q '^listening' "$work/hall.out"; then
        peers_error="the fake hall did not start: $(head -n 1 "$work/hall.out")"
        return 1
    fi
}
