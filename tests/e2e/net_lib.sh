# Shared steps of the session end-to-end tests: a temporary program folder with
# the client, the scripted game server, the fake hall, and clean-up.
# Usage: source net_lib.sh CLIENT BUILD
set -euo pipefail
CLIENT=$1
BUILD=$2
WORK=$(mktemp -d)
PIDS=()
cleanup() {
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$WORK"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export XDG_RUNTIME_DIR="$WORK/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir "$WORK/prog"
cp "$CLIENT" "$WORK/prog/"
# The audio module beside the client, as installed.
AUDIO_MODULE="$(dirname "$CLIENT")/mohe-audio.so"
cp "$AUDIO_MODULE" "$WORK/prog/"
# Outside automatic mode start-up replaces the command line's hall title with
# the platform's own; each test has its own runtime folder, so the name is free.
HALL_TITLE="檀木山庄"
# The main window's caption, under which it takes the hall's messages.
CLIENT_CAPTION=${CLIENT_CAPTION:-qoravu}

fail() { echo "FAIL: $*"; exit 1; }

# await_line FILE REGEX PID: until a line of FILE, the output of the program
# PID, matches REGEX, or the program has ended. A program under the sanitizers
# can take seconds to start on a busy machine, so this waits up to 30 s; it
# times nothing, and fails only when the line never came.
await_line() {
    for _ in $(seq 600); do
        grep -q -- "$2" "$1" 2>/dev/null && return 0
        kill -0 "$3" 2>/dev/null || break
        sleep 0.05
    done
    grep -q -- "$2" "$1" 2>/dev/null
}

# start_xvfb: an Xvfb with a 1280x1024 screen on a display it picks itself;
# the client shows on it through xcb (DISPLAY, QT_QPA_PLATFORM).
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    PIDS+=($!)
    for _ in $(seq 40); do [ -s "$WORK/display" ] && break; sleep 0.25; done
    [ -s "$WORK/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$WORK/display")" QT_QPA_PLATFORM=xcb
    for _ in $(seq 40); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.25; done
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/hall_line.sh"
# e2e_line [FIELD=VALUE...]: hall_line with these tests' area, the fake
# hall's title and the running game server's port.
e2e_line() { hall_line area=e2e hall="$HALL_TITLE" port="${SERVER_PORT:-}" "$@"; }

# start_server SCRIPT_TEXT [PORT]: sets SERVER_PORT and SERVER_OUT (a fresh
# file for each server).
start_server() {
    SERVER_COUNT=$(( ${SERVER_COUNT:-0} + 1 ))
    printf '%s\n' "$1" > "$WORK/game$SERVER_COUNT.script"
    SERVER_OUT="$WORK/server$SERVER_COUNT.out"
    "$BUILD/gameserver" "$WORK/game$SERVER_COUNT.script" ${2:+"$2"} > "$SERVER_OUT" 2>&1 &
    PIDS+=($!)
    SERVER_PID=$!
    await_line "$SERVER_OUT" '^port ' "$SERVER_PID" || true
    SERVER_PORT=$(awk '/^port /{print $2; exit}' "$SERVER_OUT")
    [ -n "$SERVER_PORT" ] || fail "game server did not start"
}

start_hall() {
    HALL_OUT="$WORK/hall.out"
    "$BUILD/fakehall" listen "$HALL_TITLE" > "$HALL_OUT" 2>&1 &
    PIDS+=($!)
    await_line "$HALL_OUT" listening "$!" || true
}

# start_client LINE: the hall's command line, one argument.
start_client() {
    CLIENT_OUT="$WORK/client.out"
    "$WORK/prog/$(basename "$CLIENT")" "$1" > "$CLIENT_OUT" 2>&1 &
    PIDS+=($!)
    CLIENT_PID=$!
}

# wait_server SECONDS: the script's verdict.
wait_server() {
    for _ in $(seq $(( $1 * 10 ))); do
        grep -qE '^(PASS|FAIL)' "$SERVER_OUT" && break
        sleep 0.1
    done
    grep -q '^PASS' "$SERVER_OUT" || { cat "$SERVER_OUT"; fail "game server script"; }
}

# wait_hall MSG COUNT SECONDS: the fake hall has received MSG at least COUNT times.
wait_hall() {
    for _ in $(seq $(( $3 * 10 ))); do
        [ "$(grep -c "^recv $1 " "$HALL_OUT" || true)" -ge "$2" ] && return 0
        sleep 0.1
    done
    cat "$HALL_OUT"
    fail "hall did not get $1 x$2"
}

post_client() { "$BUILD/fakehall" post "$CLIENT_CAPTION" "$1"; }

# no_secret WORD: the word is in no client's output (client*.out) and no file
# of a program folder.
no_secret() {
    if grep -rqF -- "$1" "$WORK"/client*.out "$WORK"/prog* 2>/dev/null; then fail "secret found"; fi
}
