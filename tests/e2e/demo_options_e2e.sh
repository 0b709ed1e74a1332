#!/usr/bin/env bash
# The demo's command line: --help prints the options and ends with 0; a word
# it does not know, or an option without its value, ends it at once with the
# usage on the error output and status 2. Either way nothing is started: no
# client, no run folder. And when the fake hall of a second demo is refused
# its title, the demo says so, also when the game server is slow to come up.
# Arguments: the client executable, the build folder (whose peers the demo uses).
set -euo pipefail
client=$1
build=$2
demo="$(cd "$(dirname "$0")/../.." && pwd)/scripts/demo.sh"
source "$(dirname "$0")/demo_lib.sh"

# A command line is judged before anything is set up: well within this.
readonly QUICK_SECONDS=5
# A run that wrongly goes on is cut here.
readonly CUT_SECONDS=20
# The refused hall's run: Xvfb and the peers come up well within this.
readonly REFUSED_SECONDS=60
# The game server of that run prints its port this late.
readonly SLOW_SERVER_SECONDS=1

work=$(mktemp -d)
hall_pid=""
cleanup() {
    [ -n "$hall_pid" ] && kill "$hall_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

demo_headless_env "$work"

# A client that only notes that it was started; and a build folder of its
# own, so that a run folder made by mistake shows.
printf '#!/bin/sh\ntouch "%s"\nsleep 30\n' "$work/client-started" >"$work/client"
chmod +x "$work/client"
mkdir "$work/build"
ln -s "$build/fakehall" "$work/build/fakehall"
ln -s "$build/gameserver" "$work/build/gameserver"

# Each case: want status, a line the output must hold (extended regex), the
# demo's arguments.
cases=(
    "0|^usage: scripts/demo.sh |--help"
    "0|^  --seconds N  |-h"
    "2|^demo: unknown option '--hepl'$|--hepl"
    "2|^demo: unknown option 'foo'$|--auto foo"
    "2|^demo: --seconds takes a whole number, not 'abc'$|--seconds abc"
    "2|^demo: --vnc takes a port number, not 'x'$|--vnc=x"
    "2|^demo: --seconds needs a value$|--seconds"
)
for c in "${cases[@]}"; do
    IFS='|' read -r want line args <<<"$c"
    read -r -a words <<<"$args"
    status=0
    started=$SECONDS
    timeout -k 5 "$CUT_SECONDS" bash "$demo" --build "$work/build" --client "$work/client" "${words[@]}" \
        >"$work/out" 2>"$work/err" || status=$?
    took=$((SECONDS - started))
    [ "$status" -eq "$want" ] || { cat "$work/out" "$work/err"; fail "$args: status $status, not $want"; }
    ((took <= QUICK_SECONDS)) || fail "$args: took $took s"
    [ ! -e "$work/client-started" ] || fail "$args: the client was started"
    [ ! -e "$work/build/demo" ] || fail "$args: a run folder was made"
    if ((want == 0)); then
        grep -qE -- "$line" "$work/out" || { cat "$work/out"; fail "$args: no line '$line'"; }
        [ ! -s "$work/err" ] || { cat "$work/err"; fail "$args: wrote to the error output"; }
    else
        [ ! -s "$work/out" ] || { cat "$work/out"; fail "$args: wrote to the output"; }
        grep -qE -- "$line" "$work/err" || { cat "$work/err"; fail "$args: no line '$line'"; }
        grep -q '^usage: scripts/demo.sh ' "$work/err" || { cat "$work/err"; fail "$args: no usage"; }
        if grep -q 'FAILED' "$work/err"; then fail "$args: a command-line error reads as a failed run"; fi
    fi
    echo "ok: $args -> $status"
done

# The fake hall of another demo holds the title in the runtime folder that
# this run's hall is given, and this run's game server is slow to start.
mkdir -m 0700 "$work/shared-run"
XDG_RUNTIME_DIR="$work/shared-run" "$build/fakehall" listen "檀木山庄" >"$work/first-hall.out" 2>&1 &
hall_pid=$!
for _ in $(seq 100); do grep -q '^listening' "$work/first-hall.out" && break; sleep 0.05; done
grep -q '^listening' "$work/first-hall.out" || fail "the first hall did not start"
mkdir "$work/second"
printf '#!/bin/sh\nXDG_RUNTIME_DIR="%s" exec "%s" "$@"\n' "$work/shared-run" "$build/fakehall" >"$work/second/fakehall"
printf '#!/bin/sh\nsleep %s\nexec "%s" "$@"\n' "$SLOW_SERVER_SECONDS" "$build/gameserver" >"$work/second/gameserver"
chmod +x "$work/second/fakehall" "$work/second/gameserver"
status=0
timeout -k 5 "$REFUSED_SECONDS" bash "$demo" --build "$work/second" --client "$client" >"$work/refused.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/refused.out"; fail "a refused hall gave status $status"; }
grep -q '^demo: FAILED: another demo is running for this user' "$work/refused.out" \
    || { cat "$work/refused.out"; fail "the refused hall is not the reason given"; }
echo "ok: $(grep '^demo: FAILED: ' "$work/refused.out")"
echo PASS
