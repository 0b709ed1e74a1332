#!/usr/bin/env bash
# Renews the README's screenshot of a hand in play: runs the demo on an Xvfb
# of its own (never on the desktop) and copies its shot taken at the script's
# "peng-offered" mark (the claim buttons of a peng offer in front of the own
# hand) to docs/screenshot-hand.png. Without a player the offer runs out into
# the client's own answer, so the demo has no laid-out peng to show.
#
# Options (passed on to scripts/demo.sh):
#   --build DIR    use the programs already built in DIR (no setup, no build)
#   --seconds N    end the demo N seconds after the client started (by
#                  default it ends by itself after the hand)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly TARGET=docs/screenshot-hand.png
build_args=() seconds_args=()
while (($#)); do
    case $1 in
        --build) build_args=(--build "${2:?--build needs a folder}"); shift ;;
        --seconds) seconds_args=(--seconds "${2:?--seconds needs a number}"); shift ;;
        *) echo "screenshot: unknown option '$1'" >&2; exit 2 ;;
    esac
    shift
done

log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Without a display the demo starts its own Xvfb and takes the screenshots.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY bash scripts/demo.sh ${build_args[@]+"${build_args[@]}"} \
    ${seconds_args[@]+"${seconds_args[@]}"} >"$log" 2>&1 || status=$?
# The demo names its folder on its last line: "... logs in DIR".
run=$(tail -n 1 "$log" | sed -n 's/.* logs in //p')
if ((status != 0)) || [ -z "$run" ] || [ ! -d "$run" ]; then
    echo "screenshot: FAILED: the demo did not run through (status $status):" >&2
    tail -n 5 "$log" >&2
    exit 1
fi

shot=$(find "$run" -maxdepth 1 -name '*-peng-offered.png' | sort | head -n 1)
if [ -z "$shot" ]; then
    echo "screenshot: FAILED: no peng-offered screenshot in $run" >&2
    exit 1
fi
mkdir -p "$(dirname "$TARGET")"
cp "$shot" "$TARGET"
echo "screenshot: $TARGET from $shot"
