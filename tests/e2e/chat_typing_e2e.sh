#!/usr/bin/env bash
# The table chat on the real window under Xvfb: the chat script sends lines,
# a whisper and quick phrases; then a player types a line into the chat box,
# clicks bob's portrait and whispers to him, and double-clicks a quick phrase;
# the game server checks the three chat frames. Alt then C opens the history
# window; screenshots of it and of the bubbles go to the build folder.
source "$(dirname "$0")/session_lib.sh" "$@"
readonly DISPLAY_NUMBER=97
shots="$BUILD/e2e-screenshots"
mkdir -p "$shots"

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
PIDS+=($!)
export DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
for _ in $(seq 40); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.25; done

# The phrase lists, in GBK like the hall's own file.
printf '[Phrase1]\r\nnum=2\r\n1=快点吧\r\n2=好牌\r\n[Phrase2]\r\nnum=1\r\n1=不会出\r\n' |
    iconv -f UTF-8 -t GBK > "$WORK/prog/chat.ini"

start_hall
start_script chat.script
start_client "$(e2e_line key=Chat7key)"
wait_say chatted 60

# The 1280x1024 screen holds the full-size table inside the window's frame:
# the table's corner is 8 pixels from the left and 20 from the top.
at() { echo $(( 8 + $1 )) $(( 20 + $2 )); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep 0.5; }

sleep 1
import -window root "$shots/chat-bubbles.png"

# A typed line to the table: the chat box at (312, 732), 250 x 33.
click 437 748
xdotool type --delay 30 "hello table"
xdotool key Return
# The flood guard lets the next line go after 800 ms.
sleep 1.2
# Bob's portrait, at (7, 15), starts a whisper.
click 42 46
xdotool type --delay 30 "psst"
xdotool key Return
sleep 1.2
# The first phrase button at (640, 659) opens list 1 at 0.30 and 0.66 of the
# table; the first phrase is the list's first line.
click 668 665
read -r hx hy < <(at 307 507)
xdotool mousemove $(( hx + 60 )) $(( hy + 24 )) click --repeat 2 --delay 80 1
wait_say answered 30

# Alt then C on the table opens the history.
click 500 400
xdotool key alt+c
sleep 1
xwininfo -root -tree | grep -q '"聊天"' || fail "no history window"
import -window root "$shots/chat-history.png"

wait_server 10
kill -0 "$CLIENT_PID" || fail "client ended"
finish_checks Chat7key
echo PASS
