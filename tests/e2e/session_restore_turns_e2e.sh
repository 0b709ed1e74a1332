#!/usr/bin/env bash
# The turns after a reconnected player's table restore, on the real window
# under Xvfb: dave's discard comes first, then bob draws and discards, then
# carol draws. Once carol's draw is shown, the screen must show both discards
# face up in their piles and nothing in the middle of the table. The game
# server checks the frames; the client may refuse none. The screen goes to
# the build folder's e2e-screenshots.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4turnsKey
shots="$BUILD/e2e-screenshots"
mkdir -p "$shots"
# The screen is polled this often, this far apart, for the table after
# carol's draw (a loaded machine shows it late).
readonly SCREEN_POLLS=30
readonly POLL_SECONDS=0.2

start_xvfb
export ASAN_OPTIONS=detect_leaks=0

start_hall
start_script restore-turns.script
start_client "$(e2e_line key="$KEY")"

# The full-size (1024 x 768) table lies 8 pixels from the screen's left and
# 21 from its top. Regions below are screen pixels (WxH+X+Y), inside:
# the middle of the table, around its centre (512, 384);
readonly MIDDLE=60x60+490+375
# the second place of the top pile (the restored tile lies at 635, 238; the
# next one a tile, 30 pixels, to its left);
readonly TOP_SECOND=26x30+616+262
# the second place of the left pile (the restored tile lies at 287, 238; the
# next one 18 lower and 5 to the left), its part below the first tile.
readonly LEFT_SECOND=40x20+294+290
# share of the region's pixels bright as a tile's face
bright() { convert "$1" -crop "$2" +repage -colorspace gray -threshold 70% -format '%[fx:mean]' info:; }
face_up() { awk -v v="$(bright "$1" "$2")" 'BEGIN { exit !(v > 0.4) }'; }
bare() { awk -v v="$(bright "$1" "$2")" 'BEGIN { exit !(v < 0.01) }'; }
shows_table() { bare "$1" $MIDDLE && face_up "$1" $TOP_SECOND && face_up "$1" $LEFT_SECOND; }

wait_say after-next-draw 60
# The first screen after the mark is kept; a later one replaces it when it
# shows the table as it must be.
shot="$shots/restore-turns.png"
import -window root "$shot"
first="middle $(bright "$shot" $MIDDLE), top pile $(bright "$shot" $TOP_SECOND), left pile $(bright "$shot" $LEFT_SECOND)"
seen=""
for _ in $(seq $SCREEN_POLLS); do
    if shows_table "$shot"; then
        seen=yes
        break
    fi
    sleep $POLL_SECONDS
    shot="$WORK/poll.png"
    import -window root "$shot"
done
[ -n "$seen" ] || fail "after carol's draw the screen showed: $first (see $shots/restore-turns.png)"
[ "$shot" = "$shots/restore-turns.png" ] || cp "$shot" "$shots/restore-turns.png"
kill -0 "$CLIENT_PID" || fail "client ended"
wait_server 30
finish_checks "$KEY"
echo PASS
