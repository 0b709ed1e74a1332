#!/usr/bin/env bash
# How a demo ends when the hand does not play to its end: Ctrl-C as a terminal
# sends it (to the whole process group, here in the VNC mode that offers it),
# SIGTERM to the demo alone, and a game server that dies in the middle of the
# hand. Each run ends within a bound with a status that is not 0, keeps the
# game server's, the hall's and the client's logs in its folder, names that
# folder on its last line, leaves no process of its own behind and frees the
# VNC port.
# Arguments: the client executable, the build folder (whose peers the demo uses).
set -euo pipefail
client=$1
build=$2
demo="$(cd "$(dirname "$0")/../.." && pwd)/scripts/demo.sh"
source "$(dirname "$0")/drop_lib.sh"

# The client is up and connected well within this (sanitizer build).
readonly START_WAIT_SECONDS=60
# A started client logs in within this.
readonly LOGIN_SECONDS=4
# A stopped demo ends the client (5 s at most) and the peers at once.
readonly END_WAIT_SECONDS=20
# The game server of the third run dies this long after it started: the
# client has logged in and the hand is being staged.
readonly SERVER_LIFE_SECONDS=8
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

unset DISPLAY WAYLAND_DISPLAY
# As the headless demo test: the X keyboard library's keymap set-up reads
# past a reply's last name, which strict string checks flag.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
export SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run"
# The client's diagnostics name every frame it drops or refuses.
export MOHE_DEBUG_LOG=1
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# A build folder whose game server dies on its own after a while.
mkdir "$work/dying"
ln -s "$build/fakehall" "$work/dying/fakehall"
printf '#!/bin/sh\nexec timeout %s "%s" "$@"\n' "$SERVER_LIFE_SECONDS" "$build/gameserver" >"$work/dying/gameserver"
chmod +x "$work/dying/gameserver"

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
# terminal; demo_pid is its process, group and session.
start_demo() {
    local out=$1 dir=$2
    shift 2
    # A command started with & ignores SIGINT, and a shell cannot trap what it
    # was started ignoring; a terminal's foreground command does not.
    setsid perl -e '$SIG{INT} = "DEFAULT"; exec @ARGV or die' \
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

# ended OUT SECONDS STATUS WHY: the demo ended in time with STATUS and one
# line saying WHY, its folder holds the logs, nothing of its session runs.
ended() {
    local out=$1 want=$3 why=$4 status=0 folder
    for _ in $(seq $(($2 * 10))); do kill -0 "$demo_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$demo_pid" 2>/dev/null && { cat "$out"; fail "the demo still runs after $2 s"; }
    wait "$demo_pid" || status=$?
    [ "$status" -eq "$want" ] || { cat "$out"; fail "status $status, not $want"; }
    [ "$(grep -c '^demo: FAILED: ' "$out")" -eq 1 ] || { cat "$out"; fail "not one line saying why"; }
    grep -q "^demo: FAILED: $why" "$out" || { cat "$out"; fail "the line does not say: $why"; }
    folder=$(tail -n 1 "$out" | sed -n 's/^demo: .* in \(\/.*\)$/\1/p')
    [ -n "$folder" ] || { cat "$out"; fail "the last line does not name the run's folder"; }
    for log in server.log hall.log client.log; do
        [ -f "$folder/$log" ] || { ls "$folder"; fail "$log is not kept"; }
    done
    grep -q '^port ' "$folder/server.log" || fail "the game server's log is empty"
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
wait_line "$work/int.out" '^demo: game server on' "$START_WAIT_SECONDS"
# The client has come up and logged in.
sleep "$LOGIN_SECONDS"
kill -INT -- "-$demo_pid"
ended "$work/int.out" "$END_WAIT_SECONDS" 130 "stopped by Ctrl-C before the hand"
if ss -ltn "sport = :$vnc_port" | grep -q LISTEN; then fail "the VNC port $vnc_port is still open"; fi

# 2. SIGTERM to the demo alone, without a display.
start_demo "$work/term.out" "$build"
wait_line "$work/term.out" '^demo: game server on' "$START_WAIT_SECONDS"
sleep "$LOGIN_SECONDS"
kill -TERM "$demo_pid"
ended "$work/term.out" "$END_WAIT_SECONDS" 143 "stopped by SIGTERM before the hand"

# 3. The game server dies in the middle of the hand.
start_demo "$work/dead.out" "$work/dying"
ended "$work/dead.out" "$DEAD_SERVER_WAIT_SECONDS" 1 "the game server ended before the hand"
echo PASS
