#!/usr/bin/env bash
# The sound device is a module loaded on first use: the client executable
# links no SDL library; the module beside it does. A client started from a
# program folder with the module loads it, and once nothing plays its device
# closes and SDL's audio thread ends. Arguments: the client executable, the
# build folder.
set -euo pipefail
client="$1"
source "$(dirname "$0")/module_lib.sh"
source "$(dirname "$0")/../../scripts/hall_line.sh"

client_links_none "$client" libSDL2

module="$(dirname "$client")/mohe-audio.so"
[ -f "$module" ] || { echo "no audio module beside the client"; exit 1; }
module_links "$module" libSDL2_mixer

work="$(mktemp -d)"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
# A step that fails on its own says where, with what the clients printed.
trap 'echo "FAIL: line $LINENO"; cat "$work"/out* 2>/dev/null || true' ERR

# Start-up opens the device and plays the music; the client ends once its
# connection fails, so a listener holds each connection for the test's length.
python3 -u - "$work/port" <<'PY' &
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0)); s.listen(2)
open(sys.argv[1], "w").write("%d\n" % s.getsockname()[1])
held = [s.accept()[0], s.accept()[0]]
time.sleep(120)
PY
pids+=($!)
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the listener did not start"

# The program folder, with the hall's common folder beside it.
mkdir -p "$work/prog" "$work/common/music"
cp "$client" "$module" "$work/prog/"
music="$work/common/music/majiang.wav"
# A quarter of a second of a quiet tone, mono 16-bit at 44.1 kHz.
python3 - "$music" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<h", int(2000 * math.sin(2 * math.pi * 440 * i / 44100))) for i in range(11025)))
PY

# start_client N: a client with a runtime folder of its own; sets pid.
start_client() {
    mkdir -m 0700 "$work/run$1"
    QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run$1" \
        "$work/prog/$(basename "$client")" "$(hall_line account=acc port="$(cat "$work/port")")" \
        >"$work/out$1" 2>&1 &
    pid=$!
    pids+=($pid)
}

# Sanitizer builds start slowly; these only end a test whose client never
# gets there.
readonly WAIT_STEPS=240
readonly STEP_SECONDS=0.25
audio_threads() { cat /proc/"$pid"/task/*/comm 2>/dev/null | grep -c '^SDLAudio' || true; }
alive() { kill -0 "$pid" 2>/dev/null; }

# The looped music keeps the device, and SDL's audio thread, running.
start_client 1
for _ in $(seq $WAIT_STEPS); do [ "$(audio_threads)" -gt 0 ] && break; alive || break; sleep $STEP_SECONDS; done
[ "$(audio_threads)" -gt 0 ] || { cat "$work/out1"; fail "no audio thread while the music plays"; }
grep -q 'libSDL2_mixer' /proc/"$pid"/maps || fail "SDL_mixer not from the module"
alive || { cat "$work/out1"; fail "the first client ended"; }
kill "$pid"

# Without the music nothing plays: the device closes and the thread ends.
rm "$music"
start_client 2
for _ in $(seq $WAIT_STEPS); do grep -q 'libSDL2_mixer' /proc/"$pid"/maps 2>/dev/null && break; alive || break; sleep $STEP_SECONDS; done
grep -q 'libSDL2_mixer' /proc/"$pid"/maps 2>/dev/null || { cat "$work/out2"; fail "the client did not load the audio module"; }
for _ in $(seq $WAIT_STEPS); do [ "$(audio_threads)" = 0 ] && break; sleep $STEP_SECONDS; done
alive || { cat "$work/out2"; fail "the client ended"; }
[ "$(audio_threads)" = 0 ] || fail "the audio thread still runs with nothing playing"
echo "ok: no SDL linked; the module plays the music, and its device closes while silent"
