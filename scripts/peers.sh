# The client's peers for the demo and the idle measurement: the fake hall and
# the scripted game server, in a fresh work folder that goes, with the peers,
# when the calling script exits.
# Usage: source scripts/peers.sh; start_peers BUILD_DIR SCRIPT_FILE
# Sets: work (the folder), port (the game server's), hall (the hall's title).

# Where the table window lies on a bare Xvfb screen (no window manager): its
# frame at the top left corner. Screenshots are cut to it.
readonly TABLE_WINDOW_AREA=1040x796+0+0

# How long the peers may take to come up.
readonly PEER_WAIT_STEPS=200
readonly STEP_SECONDS=0.05

# Outside automatic mode the client talks to the hall under the platform's
# own title, whatever the command line names.
readonly hall="檀木山庄"

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

start_peers() {
    local build=$1 script=$2
    "$build/fakehall" listen "$hall" > "$work/hall.out" 2>&1 &
    pids+=($!)
    "$build/gameserver" "$script" > "$work/server.out" 2>&1 &
    pids+=($!)
    for _ in $(seq $PEER_WAIT_STEPS); do
        grep -q '^port ' "$work/server.out" && grep -q '^listening' "$work/hall.out" && break
        sleep $STEP_SECONDS
    done
    port=$(awk '/^port /{print $2; exit}' "$work/server.out")
    [ -n "$port" ] || { cat "$work/server.out"; echo "the game server did not start" >&2; exit 1; }
    grep -q '^listening' "$work/hall.out" || { cat "$work/hall.out"; echo "the fake hall did not start" >&2; exit 1; }
}
