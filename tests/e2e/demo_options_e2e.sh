#!/usr/bin/env bash
# The demo's command line: --help prints the options and ends with 0; a word
# it does not know, an option without its value, a VNC port outside 1-65535
# or a word after -- that is not a Qt option ends it at once with the usage
# on the error output and status 2. Either way nothing is started: no client,
# no run folder. When another program holds 127.0.0.1 at the VNC port, the
# demo says so and ends before the client starts. And when the fake hall of a
# second demo is refused its title, the demo says so, also when the game
# server is slow to come up.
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
hall_pid="" holder_pid=""
cleanup() {
    [ -n "$hall_pid" ] && kill "$hall_pid" 2>/dev/null
    [ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null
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
    "2|^demo: --vnc takes a port number from 1 to 65535, not 'x'$|--vnc=x"
    "2|^demo: --vnc takes a port number from 1 to 65535, not '0'$|--vnc=0"
    "2|^demo: --vnc takes a port number from 1 to 65535, not '65536'$|--vnc=65536"
    "2|^demo: --vnc takes a port number from 1 to 65535, not '99999'$|--vnc=99999"
    "2|^demo: --vnc takes a port number from 1 to 65535, not '05900'$|--vnc=05900"
    "2|^demo: --seconds needs a value$|--seconds"
    "2|^demo: 'foo' after -- is not a Qt option; the client would take it for part of the hall's command line$|--seconds 45 -- foo"
    "2|^demo: 'foo' after -- is not a Qt option; |-- -platform xcb foo"
    "2|^demo: '-nosuch' after -- is not a Qt option; |-- -reverse -nosuch"
    "2|^demo: the Qt option -style after -- needs a value$|-- -style"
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

# Another program listens on 127.0.0.1 at the port asked for: the VNC server
# could serve only [::1] there, so the demo ends at once, before the client.
python3 -c '
import socket, sys, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen()
print(s.getsockname()[1], flush=True)
time.sleep(600)
' >"$work/holder.out" &
holder_pid=$!
for _ in $(seq 100); do [ -s "$work/holder.out" ] && break; sleep 0.05; done
taken=$(head -n 1 "$work/holder.out")
[ -n "$taken" ] || fail "the listener did not start"
status=0
timeout -k 5 "$CUT_SECONDS" bash "$demo" --build "$work/build" --client "$work/client" --vnc="$taken" \
    >"$work/taken.out" 2>&1 || status=$?
[ "$status" -eq 1 ] || { cat "$work/taken.out"; fail "a taken VNC port gave status $status"; }
grep -qx "demo: FAILED: another program already listens on 127.0.0.1:$taken, so the VNC server cannot serve it (choose another port with --vnc=PORT)" \
    "$work/taken.out" || { cat "$work/taken.out"; fail "the taken port is not the reason given"; }
if grep -q 'served over VNC' "$work/taken.out"; then fail "the taken port was announced"; fi
[ ! -e "$work/client-started" ] || fail "the client was started on a taken VNC port"
kill -0 "$holder_pid" 2>/dev/null || fail "the listener on the port is gone"
echo "ok: $(grep '^demo: FAILED: ' "$work/taken.out")"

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
