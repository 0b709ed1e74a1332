#!/usr/bin/env bash
# The demo with --props on a machine without a display: the demo plug-in is
# handed the other three players, whose portraits the table then hides, and
# draws them in their places all through the hand, from the client's own
# portrait pictures; the own seat, where the own video preview shows during
# the hand, it leaves to the video. The hand plays to its end.
# Arguments: the client executable, the build folder (whose peers, plug-in
# and pictures the demo uses).
set -euo pipefail
client=$1
build=$2
demo="$(cd "$(dirname "$0")/../.." && pwd)/scripts/demo.sh"
source "$(dirname "$0")/demo_lib.sh"

# The props demo ends a few seconds after its box round; this bounds it.
readonly TIMEOUT_SECONDS=150
# The screenshots hold the whole window: the table lies 8 pixels in from its
# left edge and 20 below its top (the caption bar).
readonly TABLE_LEFT=8
readonly TABLE_TOP=20
# Root-mean-square difference (0..1) of a place and a portrait picture scaled
# to it: the table's own drawing of a portrait is about 0.05 off ImageMagick's
# scaling, an empty portrait frame about 0.6 and the video preview 0.5.
readonly SAME_BELOW=0.15

work=$(mktemp -d)
folder=""
cleanup() {
    [ -n "$folder" ] && rm -rf "$folder"
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

demo_headless_env "$work"

status=0
timeout -k 10 "$TIMEOUT_SECONDS" bash "$demo" --build "$build" --client "$client" --props >"$work/demo.out" 2>&1 \
    || status=$?
folder=$(demo_run_folder "$work/demo.out")
[ "$status" -eq 0 ] || { cat "$work/demo.out"; fail "the props demo exited with $status"; }
[ -d "$folder" ] || { cat "$work/demo.out"; fail "no run folder"; }

# first_shot MARK: the first screenshot taken at the script's mark.
first_shot() {
    local s
    s=$(find "$folder" -maxdepth 1 -name "*-$1.png" | sort | head -n 1)
    [ -n "$s" ] || { ls "$folder"; fail "no screenshot at $1"; }
    echo "$s"
}

# Each case: the mark of the shot, the screen position, its portrait place on
# the table (left top width height), the portrait picture, and whether the
# place shows that picture (drawn) or something else (video).
cases=(
    "in-hand 1 7 15 70 62 191 drawn"
    "in-hand 2 350 15 70 62 192 drawn"
    "in-hand 3 693 15 70 62 401 drawn"
    "in-hand 0 10 668 85 90 193 video"
    "treasure-boxes 1 7 15 70 62 191 drawn"
    "treasure-boxes 3 693 15 70 62 401 drawn"
)
for c in "${cases[@]}"; do
    read -r mark position left top width height picture want <<<"$c"
    shot=$(first_shot "$mark")
    convert "$shot" -crop "${width}x${height}+$((TABLE_LEFT + left))+$((TABLE_TOP + top))" +repage "$work/place.png"
    convert "$build/tools/artgen/art/$picture.png" -resize "${width}x${height}!" "$work/portrait.png"
    difference=$(compare -metric RMSE "$work/place.png" "$work/portrait.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' || true)
    [ -n "$difference" ] || fail "$mark, position $position: no difference measured"
    if awk -v d="$difference" -v max="$SAME_BELOW" 'BEGIN { exit !(d < max) }'; then seen=drawn; else seen=video; fi
    [ "$seen" = "$want" ] \
        || fail "$mark, position $position: portrait $picture $( [ "$want" = drawn ] && echo "not drawn" || echo "drawn over the video") (difference $difference, $(basename "$shot"))"
    echo "ok: $mark, position $position: $want (difference $difference)"
done
echo PASS
