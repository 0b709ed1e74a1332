#!/usr/bin/env bash
# Installs what is needed, builds the client and the test peers into build/,
# starts the scripted game server with the demo's hand and the fake hall, and
# starts the client connected to them. In the hand the person at the screen
# discards and may claim a peng: the server waits for the answer, and when the
# offer's countdown runs out the client answers by itself, so a demo that no
# one watches still plays to the end.
#
# Where the client shows its table:
# - on the desktop (DISPLAY or WAYLAND_DISPLAY set): closing the table window
#   ends the demo;
# - without a display: on an Xvfb of its own; a screenshot of the table is
#   saved every few seconds and at each mark of the script (seated, hand
#   under way, hand over), and the demo ends a few seconds after the hand;
# - with --vnc: on an Xvfb of its own served by a VNC server on 127.0.0.1,
#   to be watched with any VNC viewer; the hand waits a little at the seated table so that a viewer can
#   connect first; the demo ends with Ctrl-C (or --seconds).
# Then the game server's log (the frames the client sent, the login first) is
# printed. Every run keeps its logs and screenshots in a folder of its own,
# named on the last line. When the client fails, the demo says why in one line
# and exits 1.
#
# Options:
#   --build DIR    use the programs already built in DIR (no setup, no build)
#   --client EXE   the client executable (default: DIR/mohe-table)
#   --seconds N    end the demo N seconds after the client started
#   --vnc[=PORT]   serve the table over VNC (default port 5900)
#   --auto         automatic mode: the client plays the hand by itself, every
#                  turn answered when its countdown runs out; the game server
#                  checks the answers
#   --props        install the demo props plug-in into the client's
#                  plugin/tools/ and play a hand that ends in a treasure-box round
# Every other argument goes to the client as a Qt option (e.g. -platform offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

# A new screenshot this often without a display.
readonly SHOT_SECONDS=3
# The table window appears within a few seconds; sanitizer builds are slower.
readonly WINDOW_WAIT_SECONDS=60
# Outside Xvfb the window cannot be seen from here: a client that is still
# running after this long has started.
readonly START_SECONDS=10
# Time to look at the results of the hand before a demo without a display ends.
readonly AFTER_HAND_SECONDS=5
# How long Xvfb may take to take connections.
readonly XVFB_WAIT_SECONDS=10
# How long the client may take to end once asked to.
readonly STOP_WAIT_SECONDS=5
# Over VNC the hand starts this long after the table is seated, time enough to
# connect a viewer.
readonly VNC_HAND_DELAY_SECONDS=20
# The screen of the Xvfb: the size of the README's screenshot.
readonly SCREEN=1280x1024
readonly POLL_SECONDS=0.25
# The main window's caption.
readonly CAPTION=qoravu

build="" client="" seconds="" vnc_port="" auto=0 props=0
qt_args=()
while (($#)); do
    case $1 in
        --build) build=${2:?--build needs a folder}; shift ;;
        --client) client=${2:?--client needs an executable}; shift ;;
        --seconds) seconds=${2:?--seconds needs a number}; shift ;;
        --vnc) vnc_port=5900 ;;
        --vnc=*) vnc_port=${1#--vnc=} ;;
        --auto) auto=1 ;;
        --props) props=1 ;;
        *) qt_args+=("$1") ;;
    esac
    shift
done
[[ -z $seconds || $seconds =~ ^[0-9]+$ ]] || { echo "demo: --seconds takes a whole number, not '$seconds'" >&2; exit 2; }
[[ -z $vnc_port || $vnc_port =~ ^[0-9]+$ ]] || { echo "demo: --vnc takes a port number, not '$vnc_port'" >&2; exit 2; }

if [ -z "$build" ]; then
    build=build
    bash scripts/setup.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_TESTS=OFF >/dev/null
    cmake --build build -j "$(nproc)" --target mohe-table gameserver fakehall mohe-demoprops
fi
build=$(cd "$build" && pwd)
client=${client:-$build/mohe-table}
for p in "$client" "$build/gameserver" "$build/fakehall"; do
    [ -x "$p" ] || { echo "demo: FAILED: $p is missing or not executable" >&2; exit 1; }
done

if [ -n "$vnc_port" ]; then
    mode=vnc
elif [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    mode=desktop
else
    mode=xvfb
fi

run="$build/demo/$(date +%Y%m%d-%H%M%S)-$$"
mkdir -p "$run"

source scripts/peers.sh

# The folder of this run closes the output, whatever happens.
closing_line() {
    local count
    count=$(find "$run" -name '*.png' | wc -l)
    if [ "$mode" = xvfb ]; then
        echo "demo: $count screenshots of the table, logs in $run"
    else
        echo "demo: logs in $run"
    fi
}
# fail_line WHY: one line, then the folder, and status 1.
fail_line() {
    echo "demo: FAILED: $1"
    closing_line
    exit 1
}

# Xvfb picks a free display and writes its number to the given descriptor.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp 3>"$work/display" >"$run/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq $((XVFB_WAIT_SECONDS * 4))); do [ -s "$work/display" ] && break; sleep $POLL_SECONDS; done
    [ -s "$work/display" ] || fail_line "Xvfb did not start: $(head -n 1 "$run/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
}

case $mode in
    xvfb)
        start_xvfb
        echo "demo: no display; the client runs on Xvfb $DISPLAY"
        ;;
    vnc)
        # The table runs on an Xvfb of its own, served by a VNC server that
        # takes connections from this machine only.
        start_xvfb
        x11vnc -display "$DISPLAY" -localhost -rfbport "$vnc_port" -forever -shared -nopw -quiet \
            >"$run/vnc.log" 2>&1 &
        pids+=($!)
        echo "demo: the table is served over VNC on 127.0.0.1:$vnc_port (watch with: vncviewer 127.0.0.1:$vnc_port)"
        ;;
esac

script=tools/gameserver/scripts/play.script
# Automatic mode is field 11 of the command line; the window then takes the
# caption of field 13.
auto_caption=""
if ((auto)); then
    script=tools/gameserver/scripts/autoplay.script
    auto_caption=$CAPTION
fi
if ((props)); then
    plugin="$build/props-demo/libmohe-demoprops.so"
    [ -f "$plugin" ] || fail_line "the demo props plug-in is missing: $plugin"
    mkdir -p "$(dirname "$client")/plugin/tools"
    cp "$plugin" "$(dirname "$client")/plugin/tools/"
    script=tools/gameserver/scripts/props.script
fi
if [ "$mode" = vnc ]; then
    # The same hand with a pause once the table is seated.
    scripts_dir=$PWD/tools/gameserver/scripts
    sed -e "s|^include seat-four.script|&\nsay seated\nsleep $((VNC_HAND_DELAY_SECONDS * 1000))|" \
        -e "s|^include |include $scripts_dir/|" "$script" >"$work/hand.script"
    script=$work/hand.script
fi
start_peers "$build" "$script"

# The own preview shows the moving test pattern in place of a camera.
MOHE_VIDEO_TEST_PATTERN=${MOHE_VIDEO_TEST_PATTERN:-1} \
"$client" "demo\$demokey\$127.0.0.1\$$port\$演示区\$0\$\$\$\$\$$auto\$$hall\$$auto_caption\$$props\$0\$" \
    ${qt_args[@]+"${qt_args[@]}"} >"$run/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")
started_at=$SECONDS
case $mode in
    desktop) echo "demo: game server on 127.0.0.1:$port; close the table window to end the demo" ;;
    vnc) echo "demo: game server on 127.0.0.1:$port; the hand starts $VNC_HAND_DELAY_SECONDS s after the table is seated; Ctrl-C ends the demo" ;;
    xvfb) echo "demo: game server on 127.0.0.1:$port; the demo ends ${AFTER_HAND_SECONDS} s after the hand" ;;
esac

interrupted=0
trap 'interrupted=1' INT TERM

shot_count=0
# shot NAME: a screenshot of the table window.
shot() {
    shot_count=$((shot_count + 1))
    local file
    file=$(printf '%s/%03d-%s.png' "$run" "$shot_count" "$1")
    import -window root -crop "$TABLE_WINDOW_AREA" +repage "$file" 2>>"$run/import.log" || echo "demo: screenshot $file failed (see $run/import.log)"
}

window_seen=0 last_shot=0 marks_seen=0 hand_over_at="" stopped=0
while kill -0 "$client_pid" 2>/dev/null; do
    elapsed=$((SECONDS - started_at))
    if ((interrupted)) || [[ -n $seconds && $elapsed -ge $seconds ]] \
        || [[ -n $hand_over_at && $((SECONDS - hand_over_at)) -ge $AFTER_HAND_SECONDS ]]; then
        stopped=1
        break
    fi
    if [ "$mode" = xvfb ]; then
        if ((!window_seen)); then
            if xwininfo -root -tree 2>/dev/null | grep -q "\"$CAPTION\""; then
                window_seen=1
                # Let the first paint land.
                sleep 1
                shot table
                last_shot=$SECONDS
            elif ((elapsed >= WINDOW_WAIT_SECONDS)); then
                fail_line "no table window after $WINDOW_WAIT_SECONDS s (client output in $run/client.log)"
            fi
        else
            # Each "say" mark of the script, once the client has caught up
            # (it reads one frame per 100 ms).
            marks=$(grep -c '^say ' "$work/server.out" || true)
            if ((marks > marks_seen)); then
                sleep 1
                while read -r mark; do
                    shot "${mark//[^a-z0-9-]/_}"
                    [ "$mark" = hand-over ] && hand_over_at=$SECONDS
                done < <(grep '^say ' "$work/server.out" | tail -n +$((marks_seen + 1)) | cut -d' ' -f2-)
                marks_seen=$marks
                last_shot=$SECONDS
            elif ((SECONDS - last_shot >= SHOT_SECONDS)); then
                shot "${elapsed}s"
                last_shot=$SECONDS
            fi
        fi
    elif ((!window_seen && elapsed >= START_SECONDS)); then
        window_seen=1
    fi
    sleep $POLL_SECONDS
done

# Ctrl-C reaches the client too.
((interrupted)) && stopped=1
if ((stopped)); then
    kill "$client_pid" 2>/dev/null || true
    for _ in $(seq $((STOP_WAIT_SECONDS * 4))); do kill -0 "$client_pid" 2>/dev/null || break; sleep $POLL_SECONDS; done
    kill -KILL "$client_pid" 2>/dev/null || true
fi
status=0
wait "$client_pid" 2>/dev/null || status=$?
trap - INT TERM

# The script ends once the client's connection has closed.
for _ in $(seq $PEER_WAIT_STEPS); do grep -qE '^(PASS|FAIL)' "$work/server.out" && break; sleep $STEP_SECONDS; done
cp "$work/server.out" "$run/server.log"
cp "$work/hall.out" "$run/hall.log"

if ((!stopped)) && { ((status != 0)) || [[ $mode = xvfb && $window_seen = 0 ]]; }; then
    # Qt's own words for why, where it gave them, else the last line.
    why=$(grep -m 1 -iE 'could not|cannot|failed|error|not found' "$run/client.log" || true)
    why=${why:-$(grep -v '^[[:space:]]*$' "$run/client.log" | tail -n 1 || true)}
    if ((window_seen)); then
        fail_line "the client ended with status $status: ${why:-no output} (all of it in $run/client.log)"
    else
        fail_line "the client did not start (status $status): ${why:-no output} (all of it in $run/client.log)"
    fi
fi

echo "demo: game server log"
cat "$run/server.log"
echo "demo: messages to the hall"
cat "$run/hall.log"
if [ "$mode" = xvfb ] && ((shot_count == 0)); then
    fail_line "no screenshot was taken"
fi
closing_line
