#!/usr/bin/env bash
# The demo on a machine without a display: it runs the client on an Xvfb of its
# own, ends by itself after the hand, and names on its last line the folder
# where its screenshots are; every screenshot shows something (not one flat
# colour), each is named by what it shows, and one was taken when the hand
# was over. A client that cannot start makes the demo exit 1 with one line
# saying why.
# Arguments: the client executable, the build folder (whose peers the demo uses).
set -euo pipefail
client=$1
build=$2
demo="$(cd "$(dirname "$0")/../.." && pwd)/scripts/demo.sh"
source "$(dirname "$0")/demo_lib.sh"
source "$(dirname "$0")/drop_lib.sh"

# The demo ends a few seconds after the hand; this bounds it if it does not.
readonly DEMO_SECONDS=90
readonly TIMEOUT_SECONDS=110
# A standard deviation of the grey levels (0..1) below this is a blank screen.
readonly BLANK_BELOW=0.02

work=$(mktemp -d)
runs=()
cleanup() {
    for r in "${runs[@]}"; do rm -rf "$r"; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

demo_headless_env "$work"

# run_demo OUT ARGS...: sets status and folder (from the last line).
run_demo() {
    local out=$1
    shift
    status=0
    timeout -k 10 "$TIMEOUT_SECONDS" bash "$demo" --build "$build" --client "$client" "$@" >"$out" 2>&1 || status=$?
    folder=$(demo_run_folder "$out")
    [ -n "$folder" ] && runs+=("$folder")
    return 0
}

# The client's diagnostics name every frame it drops or refuses.
MOHE_DEBUG_LOG=1 run_demo "$work/demo.out" --seconds "$DEMO_SECONDS"
[ "$status" -eq 0 ] || {
    cat "$work/demo.out"
    [ -n "$folder" ] && [ -f "$folder/client.log" ] && tail -n 60 "$folder/client.log"
    fail "the demo exited with $status"
}
tail -n 1 "$work/demo.out" | grep -qE '^demo: [1-9][0-9]* screenshots of the table, logs in /' \
    || { cat "$work/demo.out"; fail "the last line does not name the screenshots' folder"; }
[ -d "$folder" ] || fail "no folder $folder"
shots=("$folder"/*.png)
[ -e "${shots[0]}" ] || fail "no screenshot in $folder"
ls "$folder"/*-hand-over.png >/dev/null 2>&1 || { ls "$folder"; fail "no screenshot at the end of the hand"; }
# Each shot is named by what it shows, in the order taken: the staging until
# the script's first mark, then the mark the hand last reached (the deal and
# the offers go on after it), or the seconds since the start.
marked=0
for s in "${shots[@]}"; do
    name=$(basename "$s" .png)
    name=${name#*-}
    case $name in
        staging) ((!marked)) || { ls "$folder"; fail "$(basename "$s") comes after the script's first mark"; } ;;
        in-hand|your-discard|peng-offered|melded|hu|hand-over) marked=1 ;;
        [0-9]*s) ;;
        *) ls "$folder"; fail "$(basename "$s") is not named by what it shows" ;;
    esac
done
for s in "${shots[@]}"; do
    deviation=$(identify -format '%[fx:standard_deviation]' "$s")
    awk -v d="$deviation" -v min="$BLANK_BELOW" 'BEGIN { exit !(d >= min) }' \
        || fail "$(basename "$s") is blank (standard deviation $deviation)"
done
grep -q '^recv cmd=18 seat=0' "$folder/server.log" || fail "the game server saw no login"
# The demo's hand is one the client takes whole.
unmeant=$(drop_lines "$folder/client.log")
[ -z "$unmeant" ] || { echo "$unmeant"; fail "the client dropped or refused a frame of the demo's hand"; }
echo "ok: ${#shots[@]} screenshots"

# A client that aborts at start (no such Qt platform): status 1 and one line.
run_demo "$work/fail.out" --seconds 20 -- -platform nosuch
[ "$status" -eq 1 ] || { cat "$work/fail.out"; fail "a client that cannot start gave status $status"; }
[ "$(grep -c '^demo: FAILED: ' "$work/fail.out")" -eq 1 ] || { cat "$work/fail.out"; fail "not one line saying why"; }
grep -q '^demo: FAILED: the client did not start .*platform' "$work/fail.out" \
    || { cat "$work/fail.out"; fail "the line does not say why"; }
echo "ok: $(grep '^demo: FAILED: ' "$work/fail.out")"
echo PASS
