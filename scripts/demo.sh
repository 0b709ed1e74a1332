#!/usr/bin/env bash
# Installs what is needed, builds the client and the test peers into build/,
# starts the scripted game server with the demo's hand and the fake hall, and
# starts the client connected to them. In the hand the person at the screen
# discards and may claim a peng: the server waits for the answer, and when the
# offer's countdown runs out the client answers by itself, so a demo that no
# one watches still plays to the end.
#
# Where the client shows its table:
# - on the desktop (DISPLAY or WAYLAND_DISPLAY set): the demo ends when the
#   player leaves the table (the window's ✕ or Esc, then 确定) or the window
#   is closed;
# - without a display: on an Xvfb of its own; a screenshot of the table is
#   saved every few seconds, many while the hand is staged (wall, seat-wind
#   draw, dice, deal) and at each mark of the script (hand under way, offers,
#   hand over); the demo ends a few seconds after the hand;
# - with --vnc: on an Xvfb of its own served by a VNC server on 127.0.0.1,
#   to be watched with a VNC viewer; the hand waits a little at the seated
#   table so that a viewer can connect first; the demo ends when the player
#   leaves the table, or with Ctrl-C (or --seconds).
# Ctrl-C or SIGTERM end it at any time: every program the demo started ends,
# the logs are kept. Every run is bounded in time. Then the game server's log
# (the frames the client sent, the login first) is printed. Every run keeps
# its logs and screenshots in a folder of its own, named on the last line.
#
# Exit status: 0 when the hand played to its end and the game server's
# verdict on the client's answers is PASS; 130 (Ctrl-C) or 143 (SIGTERM) when
# stopped before that; 1 for every other run that did not play the hand to
# its end, with one line "demo: FAILED: why"; 2 for a command line it cannot
# use, before anything is set up. The options are in usage() below
# (scripts/demo.sh --help).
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
# How long Xvfb and the VNC server may take to take connections.
readonly XVFB_WAIT_SECONDS=10
# How long the client may take to end once asked to.
readonly STOP_WAIT_SECONDS=5
# The game server gives its verdict as soon as the client's connection closes.
readonly VERDICT_WAIT_SECONDS=10
# Over VNC the hand starts this long after the table is seated, time enough to
# connect a viewer.
readonly VNC_HAND_DELAY_SECONDS=20
# A demo nobody watches is over within a minute (the props hand with its box
# round and ready countdown takes longest); sanitizer builds run a few times
# slower. A dead game server or a hung client ends the run here.
readonly UNWATCHED_LIMIT_SECONDS=300
# Someone at the table or the viewer may look at the results as long as they
# like, but not for ever.
readonly WATCHED_LIMIT_SECONDS=1800
# From the table's first paint the staging (seat-wind draw, wall, dice, deal)
# is shot as fast as the screenshots go, until this long after the script says
# the hand is under way (the client is then still dealing: it takes one frame
# per 100 ms and animates), and no longer than the second bound after the
# client's start.
readonly STAGING_AFTER_SECONDS=3
readonly STAGING_MAX_SECONDS=60
# The window is painted this long after it is mapped.
readonly FIRST_PAINT_SECONDS=0.3
# The screen of the Xvfb: the size of the README's screenshot.
readonly SCREEN=1280x1024
readonly POLL_SECONDS=0.25
# TCP ports run from 1 to this.
readonly MAX_PORT=65535
# The main window's caption.
readonly CAPTION=qoravu
# What the client posts to the hall when the player leaves the table
# (WM_SYSCOMMAND with SC_RESTORE: the hall comes forward).
readonly LEFT_TABLE_MESSAGE='^recv 0x112 0xf120 '

usage() {
    cat <<'USAGE'
usage: scripts/demo.sh [OPTION]... [-- QT-OPTION...]
Builds the client and the test peers into build/, then plays the demo's hand
against a scripted game server: on the desktop when DISPLAY or
WAYLAND_DISPLAY is set, otherwise on an Xvfb of its own with screenshots.
  --auto          the client plays the hand by itself (automatic mode)
  --props         the hand ends in a treasure-box round of the demo props
                  plug-in, installed for this run only
  --vnc[=PORT]    serve the table over VNC on 127.0.0.1 (port 5900; PORT
                  from 1 to 65535)
  --seconds N     end the demo N seconds after the client has started
  --build DIR     use the programs built in DIR (no setup, no build)
  --client EXE    the client executable (default: DIR/mohe-table)
  -h, --help      this text
Words after -- go to the client as Qt options (e.g. -- -platform xcb); a word
there that is neither one of Qt's options nor its value is refused.
USAGE
}
# bad_usage WHY: a command line the demo cannot use ends it at once.
bad_usage() {
    echo "demo: $1" >&2
    usage >&2
    exit 2
}

# The client reads every word that Qt does not take as a part of the hall's
# command line, and a line that does not end in "$" as one that watches a
# player: a stray word would give a run that waits for a table never shown.
# These are the options the client's Qt takes (and removes), by whether a
# value follows them; Qt takes "--name" as "-name", and the style options
# also as "-name=value".
readonly QT_OPTIONS_WITH_VALUE=" platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon qwindowtitle session display geometry style stylesheet "
readonly QT_OPTIONS_WITH_EQUALS=" style stylesheet "
readonly QT_OPTIONS_ALONE=" reverse widgetcount nograb dograb "
# check_qt_args WORD...: every word is one of Qt's options or the value of one.
check_qt_args() {
    local name
    while (($#)); do
        name=${1#-}
        name=${name#-}
        if [[ $1 == -* && $name == *=* && $QT_OPTIONS_WITH_EQUALS == *" ${name%%=*} "* ]]; then
            shift
        elif [[ $1 == -* && $QT_OPTIONS_WITH_VALUE == *" $name "* ]]; then
            [ $# -ge 2 ] || bad_usage "the Qt option $1 after -- needs a value"
            shift 2
        elif [[ $1 == -* && $QT_OPTIONS_ALONE == *" $name "* ]]; then
            shift
        else
            bad_usage "'$1' after -- is not a Qt option; the client would take it for part of the hall's command line"
        fi
    done
}

build="" client="" seconds="" vnc_port="" auto=0 props=0
qt_args=()
while (($#)); do
    case $1 in
        -h|--help) usage; exit 0 ;;
        --build|--client|--seconds)
            [ -n "${2:-}" ] || bad_usage "$1 needs a value"
            case $1 in
                --build) build=$2 ;;
                --client) client=$2 ;;
                --seconds)
                    [[ $2 =~ ^[0-9]+$ ]] || bad_usage "--seconds takes a whole number, not '$2'"
                    seconds=$2 ;;
            esac
            shift ;;
        --vnc) vnc_port=5900 ;;
        --vnc=*)
            [[ ${1#--vnc=} =~ ^[1-9][0-9]{0,4}$ ]] && ((${1#--vnc=} <= MAX_PORT)) \
                || bad_usage "--vnc takes a port number from 1 to $MAX_PORT, not '${1#--vnc=}'"
            vnc_port=${1#--vnc=} ;;
        --auto) auto=1 ;;
        --props) props=1 ;;
        --) shift; qt_args=("$@"); check_qt_args "$@"; break ;;
        *) bad_usage "unknown option '$1'" ;;
    esac
    shift
done

if [ -z "$build" ]; then
    build=build
    bash scripts/setup.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_TESTS=OFF >/dev/null
    targets=(mohe-table gameserver fakehall mohe-demoprops)
    # Only the first build is long; a later one rebuilds what changed, and
    # ninja says what it does, or that it has nothing to do.
    if [ ! -x build/mohe-table ]; then
        echo "demo: building with $(nproc) parallel jobs (the first build takes several minutes)"
    fi
    # The build runs the picture generator, a Qt program, which warns when
    # there is no runtime folder (no desktop session): it gets one of its own.
    build_runtime=""
    [ -n "${XDG_RUNTIME_DIR:-}" ] || build_runtime=$(mktemp -d)
    build_status=0
    XDG_RUNTIME_DIR=${build_runtime:-$XDG_RUNTIME_DIR} cmake --build build -j "$(nproc)" --target "${targets[@]}" \
        || build_status=$?
    [ -z "$build_runtime" ] || rm -rf "$build_runtime"
    ((build_status == 0)) || exit "$build_status"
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
source scripts/hall_line.sh

# The props plug-in is there for this run only.
props_installed=""
props_dirs_made=()
finish_up() {
    if [ -n "$props_installed" ]; then
        rm -f "$props_installed"
        for d in ${props_dirs_made[@]+"${props_dirs_made[@]}"}; do rmdir "$d" 2>/dev/null || true; done
    fi
    cleanup
}
trap finish_up EXIT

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

save_logs() {
    [ -f "$work/server.out" ] && cp "$work/server.out" "$run/server.log"
    [ -f "$work/hall.out" ] && cp "$work/hall.out" "$run/hall.log"
    return 0
}

client_pid=""
client_status=""
# Ends the client (asked first, then killed) and keeps its exit status.
stop_client() {
    [ -n "$client_pid" ] || return 0
    if kill -0 "$client_pid" 2>/dev/null; then
        kill "$client_pid" 2>/dev/null || true
        for _ in $(seq $((STOP_WAIT_SECONDS * 4))); do kill -0 "$client_pid" 2>/dev/null || break; sleep $POLL_SECONDS || true; done
        kill -KILL "$client_pid" 2>/dev/null || true
    fi
    client_status=0
    wait "$client_pid" 2>/dev/null || client_status=$?
    client_pid=""
}

end_mark=hand-over
((props)) && end_mark=continued
hand_ended() { [ -f "$work/server.out" ] && grep -q "^say $end_mark\$" "$work/server.out"; }
# The game server's last word: PASS, FAIL: why, or stopped by SIGNAL at ...
verdict() { grep -m 1 -E '^(PASS|FAIL|stopped)' "$work/server.out" 2>/dev/null || true; }

# finish STATUS WHY: ends the run. A hand that played to its end with the game
# server's PASS ends with 0 however the run was stopped; otherwise the run
# ends with STATUS (1 when it is 0) and one line saying WHY (or giving the
# verdict, when the hand did play to its end).
finish() {
    trap '' INT TERM
    local status=$1 why=$2
    stop_client
    if hand_ended && [ -n "$server_pid" ]; then
        for _ in $(seq $((VERDICT_WAIT_SECONDS * 4))); do
            [ -n "$(verdict)" ] && break
            kill -0 "$server_pid" 2>/dev/null || break
            sleep $POLL_SECONDS || true
        done
    fi
    # The game server writes its verdict, or that it was stopped, as it ends.
    stop_peers
    save_logs
    local v
    v=$(verdict)
    if hand_ended && [ "$v" = PASS ]; then
        status=0
    else
        ((status != 0)) || status=1
        if hand_ended; then
            why="the game server's verdict on the client's answers: ${v:-none}"
        fi
    fi
    if [ -s "$run/server.log" ]; then
        echo "demo: game server log"
        cat "$run/server.log"
    fi
    if [ -s "$run/hall.log" ]; then
        echo "demo: messages to the hall (count, message)"
        uniq -c "$run/hall.log"
    fi
    ((status == 0)) || echo "demo: FAILED: $why"
    closing_line
    exit "$status"
}
# fail_now WHY: a failure whatever became of the hand.
fail_now() {
    trap '' INT TERM
    stop_client
    stop_peers
    save_logs
    echo "demo: FAILED: $1"
    closing_line
    exit 1
}
trap 'finish 130 "stopped by Ctrl-C before the hand had played to its end"' INT
trap 'finish 143 "stopped by SIGTERM before the hand had played to its end"' TERM

# Xvfb picks a free display and writes its number to the given descriptor.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${SCREEN}x24" -nolisten tcp 3>"$work/display" >"$run/xvfb.log" 2>&1 &
    pids+=($!)
    for _ in $(seq $((XVFB_WAIT_SECONDS * 4))); do [ -s "$work/display" ] && break; sleep $POLL_SECONDS || true; done
    [ -s "$work/display" ] || fail_now "Xvfb did not start: $(head -n 1 "$run/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # The client and the fake hall meet, and the client's one-instance lock
    # lies, in a runtime folder of this run's own, so that demos without a
    # display run side by side with each other and with a client on the
    # desktop.
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
}

# listeners PORT ADDRESS...: the sockets (inodes) that listen on PORT at one
# of the addresses, from the kernel's table (addresses in hexadecimal: 127.0.0.1
# is 0100007F, every address 00000000; state 0A is listening).
listeners() {
    local port=$1
    shift
    awk -v port="$(printf ':%04X' "$port")" -v addresses=" $* " \
        '$4 == "0A" && index(addresses, " " substr($2, 1, 8) " ") && substr($2, 9) == port { print $10 }' /proc/net/tcp
}
# listens_on_loopback PID PORT: the program PID itself listens on 127.0.0.1:PORT.
listens_on_loopback() {
    local inode
    for inode in $(listeners "$2" 0100007F); do
        find "/proc/$1/fd" -lname "socket:\[$inode\]" 2>/dev/null | grep -q . && return 0
    done
    return 1
}

vnc_pid=""
case $mode in
    xvfb)
        start_xvfb
        echo "demo: no display; the client runs on Xvfb $DISPLAY"
        ;;
    vnc)
        # The table runs on an Xvfb of its own, served by a VNC server that
        # takes connections from this machine only.
        start_xvfb
        x11vnc -display "$DISPLAY" -localhost -rfbport "$vnc_port" -forever -shared -nopw \
            >"$run/vnc.log" 2>&1 &
        vnc_pid=$!
        pids+=("$vnc_pid")
        for _ in $(seq $((XVFB_WAIT_SECONDS * 4))); do
            grep -q '^PORT=' "$run/vnc.log" && break
            kill -0 "$vnc_pid" 2>/dev/null || break
            sleep $POLL_SECONDS || true
        done
        # x11vnc falls back to [::1] alone when 127.0.0.1:PORT is taken, and
        # says PORT= all the same: only a socket of its own on 127.0.0.1 is
        # the address announced below.
        if ! listens_on_loopback "$vnc_pid" "$vnc_port"; then
            if [ -n "$(listeners "$vnc_port" 0100007F 00000000)" ]; then
                fail_now "another program already listens on 127.0.0.1:$vnc_port, so the VNC server cannot serve it (choose another port with --vnc=PORT)"
            fi
            why=$(grep -m 1 -iE 'in use|could not|cannot' "$run/vnc.log" | cut -d' ' -f3- || true)
            why=${why:-its last line: $(grep -v '^[[:space:]]*$' "$run/vnc.log" | tail -n 1 || true)}
            fail_now "the VNC server cannot serve 127.0.0.1:$vnc_port (choose another port with --vnc=PORT): $why (all of it in $run/vnc.log)"
        fi
        echo "demo: the table is served over VNC on 127.0.0.1:$vnc_port; watch it with a VNC viewer of your own (none is installed here)"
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
    [ -f "$plugin" ] || fail_now "the demo props plug-in is missing: $plugin"
    plugin_dir="$(dirname "$client")/plugin/tools"
    # A plug-in put there by someone else stays, and so does its name.
    if [ ! -e "$plugin_dir/$(basename "$plugin")" ]; then
        # The folders made here go again with the plug-in, innermost first.
        [ -d "$plugin_dir" ] || props_dirs_made+=("$plugin_dir")
        [ -d "$(dirname "$plugin_dir")" ] || props_dirs_made+=("$(dirname "$plugin_dir")")
        mkdir -p "$plugin_dir"
        props_installed="$plugin_dir/$(basename "$plugin")"
        cp "$plugin" "$props_installed"
    fi
    script=tools/gameserver/scripts/props.script
fi
if [ "$mode" = vnc ]; then
    # The same hand with a pause once the table is seated.
    scripts_dir=$PWD/tools/gameserver/scripts
    sed -E -e "s|^include seat-four(-auto)?\.script\$|&\nsay seated\nsleep $((VNC_HAND_DELAY_SECONDS * 1000))|" \
        -e "s|^include |include $scripts_dir/|" "$script" >"$work/hand.script"
    script=$work/hand.script
fi
start_peers "$build" "$script" || fail_now "$peers_error"

# The own preview shows the moving test pattern in place of a camera.
MOHE_VIDEO_TEST_PATTERN=${MOHE_VIDEO_TEST_PATTERN:-1} \
"$client" "$(hall_line key=demokey port="$port" area=演示区 auto="$auto" hall="$hall" caption="$auto_caption" props="$props")" \
    ${qt_args[@]+"${qt_args[@]}"} >"$run/client.log" 2>&1 &
client_pid=$!
pids+=("$client_pid")
started_at=$SECONDS
limit=$UNWATCHED_LIMIT_SECONDS
[ "$mode" = xvfb ] || limit=$WATCHED_LIMIT_SECONDS
case $mode in
    desktop) echo "demo: game server on 127.0.0.1:$port; leave the table (✕ or Esc, then 确定) or press Ctrl-C to end the demo" ;;
    vnc) echo "demo: game server on 127.0.0.1:$port; the hand starts $VNC_HAND_DELAY_SECONDS s after the table is seated; leave the table (✕ or Esc, then 确定) or press Ctrl-C to end the demo" ;;
    xvfb) echo "demo: game server on 127.0.0.1:$port; the demo ends ${AFTER_HAND_SECONDS} s after the hand" ;;
esac

shot_count=0 last_file=""
# shot NAME: a screenshot of the table window, kept in last_file.
shot() {
    shot_count=$((shot_count + 1))
    last_file=$(printf '%s/%03d-%s.png' "$run" "$shot_count" "$1")
    # Without dates and comments the same picture gives the same file. The
    # lightest compression makes a shot twice as quick, so that the shots
    # keep up with the staging on a busy machine.
    import -window root -crop "$TABLE_WINDOW_AREA" +repage -strip -define png:exclude-chunks=date,time \
        -define png:compression-level=1 "$last_file" 2>>"$run/import.log" \
        || echo "demo: screenshot $last_file failed (see $run/import.log)"
}
# A staging shot is kept only when the table changed since the last one,
# and the first only once the window has painted (not one flat colour). It is
# named "staging" (seat-wind draw, wall, dice) until the script's first mark,
# and after the script's last mark from then on: the deal goes on after "the
# hand is under way" and the player's first turn.
staging_last="" staging_name=staging
staging_shot() {
    shot "$staging_name"
    if [ -f "$last_file" ] && { { [ -n "$staging_last" ] && cmp -s "$staging_last" "$last_file"; } \
        || { [ -z "$staging_last" ] && [ "$(identify -format '%k' "$last_file" 2>/dev/null)" = 1 ]; }; }; then
        rm -f "$last_file"
        shot_count=$((shot_count - 1))
    else
        staging_last=$last_file
    fi
}

window_seen=0 last_shot=0 marks_seen=0 hand_over_at="" staging=0 staging_until=""
while :; do
    if ! kill -0 "$client_pid" 2>/dev/null; then
        stop_client
        if ((client_status != 0)) || [[ $mode = xvfb && $window_seen = 0 ]]; then
            # Qt's own words for why, where it gave them, else the last line.
            why=$(grep -m 1 -iE 'could not|cannot|failed|error|not found' "$run/client.log" || true)
            why=${why:-$(grep -v '^[[:space:]]*$' "$run/client.log" | tail -n 1 || true)}
            if ((window_seen)); then
                fail_now "the client ended with status $client_status: ${why:-no output} (all of it in $run/client.log)"
            fi
            fail_now "the client did not start (status $client_status): ${why:-no output} (all of it in $run/client.log)"
        fi
        finish 1 "the client ended before the hand had played to its end"
    fi
    if ! kill -0 "$server_pid" 2>/dev/null; then
        v=$(verdict)
        finish 1 "the game server ended before the hand had played to its end (${v:-its last line: $(tail -n 1 "$work/server.out")})"
    fi
    if [ -n "$vnc_pid" ] && ! kill -0 "$vnc_pid" 2>/dev/null; then
        finish 1 "the VNC server ended: $(grep -v '^[[:space:]]*$' "$run/vnc.log" | tail -n 1)"
    fi
    if grep -qE "$LEFT_TABLE_MESSAGE" "$work/hall.out"; then
        finish 1 "the player left the table before the hand had played to its end"
    fi
    elapsed=$((SECONDS - started_at))
    if [[ -n $seconds && $elapsed -ge $seconds ]]; then
        finish 1 "stopped after $seconds s (--seconds) before the hand had played to its end"
    fi
    if ((elapsed >= limit)); then
        finish 1 "the hand had not played to its end after $limit s"
    fi
    if [[ -n $hand_over_at && $((SECONDS - hand_over_at)) -ge $AFTER_HAND_SECONDS ]]; then
        finish 0 ""
    fi
    if [ "$mode" = xvfb ]; then
        if ((!window_seen)); then
            if xwininfo -name "$CAPTION" 2>/dev/null | grep -q 'Map State: IsViewable'; then
                window_seen=1
                # Let the first paint land.
                sleep $FIRST_PAINT_SECONDS || true
                staging=1 staging_until=""
                staging_shot
                last_shot=$SECONDS
            elif ((elapsed >= WINDOW_WAIT_SECONDS)); then
                fail_now "no table window after $WINDOW_WAIT_SECONDS s (client output in $run/client.log)"
            fi
        else
            # Each "say" mark of the script, once the client has caught up
            # (it reads one frame per 100 ms).
            # The marks are read once, so that one said meanwhile waits for
            # the next round instead of being shot twice.
            mapfile -t marks < <(grep '^say ' "$work/server.out" | cut -d' ' -f2- || true)
            if ((${#marks[@]} > marks_seen)); then
                ((staging)) || sleep 1 || true
                for mark in "${marks[@]:marks_seen}"; do
                    staging_name=${mark//[^a-z0-9-]/_}
                    shot "$staging_name"
                    [ "$mark" = "$end_mark" ] && hand_over_at=$SECONDS
                done
                marks_seen=${#marks[@]}
                last_shot=$SECONDS
            elif ((staging)); then
                staging_shot
                last_shot=$SECONDS
                if [ -z "$staging_until" ] && grep -q '^say in-hand$' "$work/server.out"; then
                    staging_until=$((SECONDS + STAGING_AFTER_SECONDS))
                fi
                if [[ -n $staging_until && $SECONDS -ge $staging_until ]] || ((SECONDS - started_at >= STAGING_MAX_SECONDS)); then
                    staging=0
                fi
                continue
            elif ((SECONDS - last_shot >= SHOT_SECONDS)); then
                shot "${elapsed}s"
                last_shot=$SECONDS
            fi
        fi
    elif ((!window_seen && elapsed >= START_SECONDS)); then
        window_seen=1
    fi
    sleep $POLL_SECONDS || true
done
