#!/usr/bin/env bash
# How a demo ends when the hand does not play to its end: Ctrl-C as a terminal
# sends it (to the whole process group, here in the VNC mode that offers it),
# SIGTERM to the demo alone, the time given with --seconds running out, and a
# game server that is killed in the middle of the hand. Each run ends within a
# bound with a status that is not 0, keeps the game server's, the hall's and
# the client's logs in its folder, names that folder on its last line, leaves
# no process of its own behind and frees the VNC port. The game server's log
# holds the frames the client sent (its login at least) and, unless the
# server was killed outright, that it was stopped.
# Arguments: the client executable, the build folder (whose peers the demo uses).
set -euo pipefail
client=$1
build=$2
demo="$(cd "$(dirname "$0")/../.." && pwd)/scripts/demo.sh"
source "$(dirname "$0")/demo_lib.sh"
source "$(dirname "$0")/drop_lib.sh"

# The client is up and connected well within this (sanitizer build).
readonly START_WAIT_SECONDS=60
# A stopped demo ends the client (5 s at most) and the peers at once.
readonly END_WAIT_SECONDS=20
# The --seconds run: time enough for the client to log in.
readonly DEMO_SECONDS=20
# The dead server run gives up well before the demo's own overall bound.
readonly DEAD_SERVER_WAIT_SECONDS=60

work=$(mktemp -d)
demo_pid=""
cleanup() {
    [ -n "$demo_pid" ] && kill -KILL -- "-$demo_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

demo_headless_env "$work"
# The client's diagnostics name every frame it drops or refuses.
export MOHE_DEBUG_LOG=1

# A port nothing listens on, for the VNC server.
free_port() {
    local p
    for _ in $(seq 50); do
        p=$((20000 + RANDOM % 20000))
        ss -ltn "sport = :$p" | grep -q LISTEN || { echo "$p"; return 0; }
    done
    fail "no free port"
}

# start_demo OUT BUILD ARGS...: the demo in a session of its own, as from a
# terminal; demo_pid is its process, group and session. Its temporary folder
# (where the peers' output is while it runs) lies in demo_tmp.
start_demo() {
    local out=$1 dir=$2
    shift 2
    demo_tmp=$(mktemp -d "$work/tmp.XXXXXX")
    # A command started with & ignores SIGINT, and a shell cannot trap what it
    # was started ignoring; a terminal's foreground command does not.
    TMPDIR=$demo_tmp setsid perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV or die' \
        bash "$demo" --build "$dir" --client "$client" "$@" >"$out" 2>&1 &
    demo_pid=$!
    for _ in $(seq 20); do [ "$(ps -o sid= -p "$demo_pid" | tr -d ' ')" = "$demo_pid" ] && return 0; sleep 0.05; done
    fail "the demo did not get a session of its own"
}

# wait_line OUT PATTERN SECONDS
wait_line() {
    for _ in $(seq $(($3 * 10))); do grep -q "$2" "$1" && return 0; sleep 0.1; done
    cat "$1"
    fail "no line '$2'"
}

# logged_in: the game server of the running demo has received the login
# frame, as it tells while it runs.
logged_in() {
    for _ in $(seq $((START_WAIT_SECONDS * 10))); do
        grep -qs '^recv cmd=18 seat=0 ' "$demo_tmp"/*/server.out && return 0
        sleep 0.1
    done
    cat "$demo_tmp"/*/server.out
    fail "no login frame in the game server's output"
}

# ended OUT SECONDS STATUS WHY SERVER_END: the demo ended in time with STATUS
# and one line saying WHY, its folder holds the logs, the game server's with
# the login frame and, when SERVER_END is not empty, ending in that line;
# nothing of its session runs.
ended() {
    local out=$1 want=$3 why=$4 server_end=$5 status=0 folder
    for _ in $(seq $(($2 * 10))); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$demo_pid" 2>/dev/null && { cat "$out"; fail "the demo still runs after $2 s"; }
    wait "$demo_pid" || status=$?
    [ "$status" -eq "$want" ] || { cat "$out"; fail "status $status, not $want"; }
    [ "$(grep -c '^demo: FAILED: ' "$out")" -eq 1 ] || { cat "$out"; fail "not one line saying why"; }
    grep -q "^demo: FAILED: $why" "$out" || { cat "$out"; fail "the line does not say: $why"; }
    folder=$(demo_run_folder "$out")
    [ -n "$folder" ] || { cat "$out"; fail "the last line does not name the run's folder"; }
    for log in server.log hall.log client.log; do
        [ -f "$folder/$log" ] || { ls "$folder"; fail "$log is not kept"; }
    done
    grep -q '^port ' "$folder/server.log" || fail "the game server's log is empty"
    grep -q '^recv cmd=18 seat=0 ' "$folder/server.log" || { cat "$folder/server.log"; fail "the game server's log holds no login frame"; }
    if [ -n "$server_end" ]; then
        tail -n 1 "$folder/server.log" | grep -qE "$server_end" \
            || { cat "$folder/server.log"; fail "the game server's log does not end in '$server_end'"; }
    fi
    grep -q '^listening' "$folder/hall.log" || fail "the hall's log is empty"
    # However the run was cut, the frames that came before were whole.
    local unmeant
    unmeant=$(drop_lines "$folder/client.log")
    [ -z "$unmeant" ] || { echo "$unmeant"; fail "the client dropped or refused a frame"; }
    local left
    left=$(ps -eo sid=,pid=,comm= | awk -v s="$demo_pid" '$1 == s')
    [ -z "$left" ] || fail "left running: $left"
    demo_pid=""
    echo "ok: $(grep '^demo: FAILED: ' "$out")"
}

# 1. Ctrl-C while the table is served over VNC.
vnc_port=$(free_port)
start_demo "$work/int.out" "$build" --vnc="$vnc_port"
logged_in
kill -INT -- "-$demo_pid"
ended "$work/int.out" "$END_WAIT_SECONDS" 130 "stopped by Ctrl-C before the hand" '^stopped by SIGINT at line '
if ss -ltn "sport = :$vnc_port" | grep -q LISTEN; then fail "the VNC port $vnc_port is still open"; fi

# 2. SIGTERM to the demo alone, without a display.
start_demo "$work/term.out" "$build"
logged_in
kill -TERM "$demo_pid"
ended "$work/term.out" "$END_WAIT_SECONDS" 143 "stopped by SIGTERM before the hand" '^stopped by SIGTERM at line '

# 3. The time given runs out, without a display.
start_demo "$work/seconds.out" "$build" --seconds "$DEMO_SECONDS"
ended "$work/seconds.out" "$START_WAIT_SECONDS" 1 "stopped after $DEMO_SECONDS s (--seconds) before the hand" \
    '^stopped by SIGTERM at line '

# 4. The game server is killed once the client has logged in: what it had
#    received is in its log all the same.
start_demo "$work/dead.out" "$build"
logged_in
server_pid=$(ps -eo sid=,pid=,comm= | awk -v s="$demo_pid" '$1 == s && $3 == "gameserver" { print $2 }')
[ -n "$server_pid" ] || fail "no game server in the demo's session"
kill -KILL "$server_pid"
ended "$work/dead.out" "$DEAD_SERVER_WAIT_SECONDS" 1 "the game server ended before the hand" ""
echo PASS
