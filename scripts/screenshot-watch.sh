#!/usr/bin/env bash
# Renews the screenshot of a watcher's view: on an Xvfb of its own (never on
# the desktop) a watch-mode client joins the table of watch-restore.script,
# watching seat 2; the table is taken once the hand has gone on after the
# restore and saved as docs/screenshot-watch.png.
#
# Options:
#   --build DIR    the folder holding mohe-table, gameserver and fakehall
#                  (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly TARGET=docs/screenshot-watch.png
readonly SCREEN=1280x1024
# The mark comes as the last discard is sent; the watcher shows it in the
# middle for a second before it lies on its pile.
readonly AFTER_MARK_SECONDS=1.5
readonly MARK_WAIT_STEPS=240
readonly POLL_SECONDS=0.25

build=build
while (($#)); do
    case $1 in
        --build) build=${2:?--build needs a folder}; shift ;;
        *) echo "screenshot-watch: unknown option '$1'" >&2; exit 2 ;;
    esac
    shift
done

source scripts/peers.sh
source scripts/hall_line.sh
Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 40); do [ -s "$work/display" ] && break; sleep $POLL_SECONDS; done
[ -s "$work/display" ] || { echo "screenshot-watch: FAILED: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

start_peers "$build" tools/gameserver/scripts/watch-restore.script \
    || { echo "screenshot-watch: FAILED: $peers_error" >&2; exit 1; }
# A command line that does not end in "$" starts a watcher; its last field
# is the user number of the player watched.
"$build/mohe-table" "$(hall_line key=watchkey port="$port" area=演示区 watch=700)" >"$work/client.log" 2>&1 &
pids+=($!)
for _ in $(seq $MARK_WAIT_STEPS); do grep -q '^say played-on' "$work/server.out" && break; sleep $POLL_SECONDS; done
grep -q '^say played-on' "$work/server.out" || { echo "screenshot-watch: FAILED: the script did not play on" >&2; exit 1; }
sleep $AFTER_MARK_SECONDS
import -window root -crop "$TABLE_WINDOW_AREA" +repage "$TARGET"
echo "screenshot-watch: $TARGET"
