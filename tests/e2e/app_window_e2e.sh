#!/usr/bin/env bash
# Starts the real client under Xvfb at 1280x1024 and at 800x600, checks the
# window's size and place with the X tools, checks that the login key and the
# proxy password are gone from /proc/<pid>/cmdline, and saves a screenshot of
# the table. Arguments: the client executable, the build folder.
set -euo pipefail
client="$1"
build="$2"
source "$(dirname "$0")/../../scripts/hall_line.sh"
shots="$build/e2e-screenshots"
mkdir -p "$shots"

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The window appears within a few seconds; sanitizer builds are slower.
readonly WINDOW_WAIT_STEPS=120
readonly STEP_SECONDS=0.25

run_case() {
    local display="$1" width="$2" height="$3" want="$4"
    local dir="$work/prog$display"
    mkdir -p "$dir" "$work/run$display"
    cp "$client" "$dir/mohe-table"
    cp "$(dirname "$client")/mohe-audio.so" "$dir/"
    Xvfb ":$display" -screen 0 "${width}x${height}x24" -nolisten tcp >/dev/null 2>&1 &
    local xvfb=$!
    pids+=("$xvfb")
    for _ in $(seq 1 40); do
        DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
        sleep "$STEP_SECONDS"
    done

    DISPLAY=":$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run$display" ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
        "$dir/mohe-table" "$(hall_line account=acc key=Key-Secret-1 port=9 area=东区一号 mode=5 proxyhost=127.0.0.1 proxyport=1080 proxyuser=user proxypass=Proxy-Pass-2 hall=)" \
        >"$work/out$display.txt" 2>&1 &
    local pid=$!
    pids+=("$pid")

    local line=""
    for _ in $(seq 1 "$WINDOW_WAIT_STEPS"); do
        line="$(DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep '"qoravu"' || true)"
        [ -n "$line" ] && break
        sleep "$STEP_SECONDS"
    done
    if [ -z "$line" ]; then
        echo "no window on ${width}x${height}"; cat "$work/out$display.txt"; exit 1
    fi
    local geometry
    geometry="$(echo "$line" | grep -o '[0-9]*x[0-9]*+[0-9-]*+[0-9-]*' | head -1)"
    if [ "$geometry" != "$want" ]; then
        echo "window on ${width}x${height} is $geometry, expected $want"; exit 1
    fi

    local cmdline
    cmdline="$(tr '\0' ' ' <"/proc/$pid/cmdline")"
    if echo "$cmdline" | grep -q -e 'Key-Secret-1' -e 'Proxy-Pass-2'; then
        echo "secrets still visible in /proc/$pid/cmdline"; exit 1
    fi
    echo "$cmdline" | grep -q 'acc\$' || { echo "command line lost: $cmdline"; exit 1; }
    if grep -q -e 'Key-Secret-1' -e 'Proxy-Pass-2' "$work/out$display.txt"; then
        echo "a secret reached the output"; exit 1
    fi

    sleep 1
    DISPLAY=":$display" import -window root "$shots/screenshot-${width}x${height}.png"
    kill "$pid"
}

run_case 93 1280 1024 "1040x796+0+0"
run_case 94 800 600 "800x600+0+0"
echo "ok: screenshots in $shots"
