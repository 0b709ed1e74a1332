#!/usr/bin/env bash
# Side-by-side measurements of the Release client against a bare Qt Widgets
# window (bench/BareWindow.cpp), all in one run, on one Xvfb display:
#   (a) start-up: the client's run to its login frame at a local listening
#       socket, against the bare window's run to its first paint;
#   (b) peak (VmHWM) and steady (VmRSS) resident memory of both;
#   (c) idle CPU of a connected, seated client (and of the bare window) over 20 s;
#   (d) a whole scripted hand replayed through the real client on the virtual
#       clock, in frames per second: a fresh client per hand, and one client
#       playing the hands one after another;
# then the receive-path micro-benchmark. Medians of several runs each.
# docs/PERFORMANCE.md records the figures.
#
# Usage: scripts/bench.sh [PARTS]   PARTS: any of a, c, d, m (micro-benchmark);
# all by default ((b) comes with (c)). Runs: STARTUP_RUNS (7), IDLE_RUNS (3),
# IDLE_SECONDS (20), REPLAY_HANDS (20); BENCH_JOBS build jobs (3); BENCH_DISPLAY
# the Xvfb display number (97).
set -euo pipefail
cd "$(dirname "$0")/.."
readonly PARTS=${1:-acdm}
part() { [[ "$PARTS" == *"$1"* ]]; }
build=build-bench
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_BENCH=ON -DMOHE_BUILD_TESTS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${BENCH_JOBS:-3}" --target net_bench mohe-table mohe-audio bare_window replay_bench gameserver fakehall >/dev/null

readonly STARTUP_RUNS=${STARTUP_RUNS:-7}
readonly IDLE_RUNS=${IDLE_RUNS:-3}
readonly IDLE_SECONDS=${IDLE_SECONDS:-20}
readonly REPLAY_HANDS=${REPLAY_HANDS:-20}
# Start-up, login and the seating finish well within this.
readonly SETTLE_SECONDS=3
# Another run on the same machine needs a display of its own: BENCH_DISPLAY.
readonly DISPLAY_NUMBER=${BENCH_DISPLAY:-97}

source scripts/peers.sh
source scripts/hall_line.sh
fail() { echo "bench: $*" >&2; exit 1; }
median() { sort -g | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
now_ns() { date +%s%N; }

Xvfb ":$DISPLAY_NUMBER" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 40); do DISPLAY=":$DISPLAY_NUMBER" xdpyinfo >/dev/null 2>&1 && break; sleep 0.25; done
export DISPLAY=":$DISPLAY_NUMBER" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work"
start_peers "$build" tools/gameserver/scripts/demo.script || fail "$peers_error"

# The client runs from a program folder of its own, with the web-view module
# beside it as installed.
mkdir "$work/prog"
cp "$build/mohe-table" "$work/prog/"
[ -f "$build/mohe-webview.so" ] && cp "$build/mohe-webview.so" "$work/prog/"
[ -f "$build/mohe-camera.so" ] && cp "$build/mohe-camera.so" "$work/prog/"
# The audio module, as installed.
cp "$build/mohe-audio.so" "$work/prog/"
client_line() { hall_line account=bench port="$1" area=bench hall=bench-hall; }

# (a) A listener that notes when the connection comes and when the login
# frame (272 bytes) is in.
listener() {
    python3 -u - "$1" <<'PY'
import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0)); s.listen(1)
open(sys.argv[1], "w").write("%d\n" % s.getsockname()[1])
c, _ = s.accept(); t_conn = time.time_ns(); got = b""
while len(got) < 272:
    b = c.recv(4096)
    if not b: break
    got += b
print("connect %d login %d bytes %d" % (t_conn, time.time_ns(), len(got)), flush=True)
time.sleep(1)
PY
}
: >"$work/bare.ms"; : >"$work/conn.ms"; : >"$work/login.ms"
part a || STARTUP_RUNS_DONE=0
for i in $(seq "${STARTUP_RUNS_DONE:-$STARTUP_RUNS}"); do
    t0=$(now_ns)
    "$build/bench/bare_window" --exit >"$work/bare.out"
    awk -v t0="$t0" '/^paint/{printf "%.1f\n", ($2 - t0) / 1e6}' "$work/bare.out" >>"$work/bare.ms"

    rm -f "$work/lport"
    listener "$work/lport" >"$work/listen.out" &
    lpid=$!
    for _ in $(seq 100); do [ -s "$work/lport" ] && break; sleep 0.02; done
    t0=$(now_ns)
    "$work/prog/mohe-table" "$(client_line "$(cat "$work/lport")")" >/dev/null 2>&1 &
    cpid=$!
    wait "$lpid" || true
    kill "$cpid" 2>/dev/null || true
    wait "$cpid" 2>/dev/null || true
    read -r _ tc _ tl _ n <"$work/listen.out" || fail "no connection from the client"
    [ "$n" = 272 ] || fail "the login frame was $n bytes"
    echo "$(( (tc - t0) / 100000 ))" | awk '{printf "%.1f\n", $1 / 10}' >>"$work/conn.ms"
    echo "$(( (tl - t0) / 100000 ))" | awk '{printf "%.1f\n", $1 / 10}' >>"$work/login.ms"
    sleep 0.3
done
if part a; then
    bare_ms=$(median <"$work/bare.ms"); conn_ms=$(median <"$work/conn.ms"); login_ms=$(median <"$work/login.ms")
fi

# (b), (c) A connected client seated by the demo script, and the bare window
# beside it, each measured over the same span.
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
kb() { awk -v k="$2" '$1 == k":" {print $2}' "/proc/$1/status"; }
hz=$(getconf CLK_TCK)
: >"$work/idle.pct"; : >"$work/bidle.pct"
: >"$work/rss"; : >"$work/hwm"; : >"$work/brss"; : >"$work/bhwm"
part c || IDLE_RUNS_DONE=0
for i in $(seq "${IDLE_RUNS_DONE:-$IDLE_RUNS}"); do
    logins=$(grep -ac '^recv 0x303 ' "$work/hall.out" || true)
    # A fresh game server for every run.
    "$build/gameserver" tools/gameserver/scripts/demo.script >"$work/server$i.out" 2>&1 &
    pids+=($!)
    for _ in $(seq $PEER_WAIT_STEPS); do grep -q '^port ' "$work/server$i.out" && break; sleep $STEP_SECONDS; done
    gport=$(awk '/^port /{print $2; exit}' "$work/server$i.out")
    "$work/prog/mohe-table" "$(client_line "$gport")" >/dev/null 2>&1 &
    pid=$!
    pids+=($pid)
    "$build/bench/bare_window" >/dev/null 2>&1 &
    bpid=$!
    pids+=($bpid)
    logged_in() { [ "$(grep -ac '^recv 0x303 ' "$work/hall.out" || true)" -gt "$logins" ]; }
    for _ in $(seq $PEER_WAIT_STEPS); do logged_in && break; sleep $STEP_SECONDS; done
    logged_in || fail "the client did not log in"
    sleep $SETTLE_SECONDS
    t0=$(ticks $pid); b0=$(ticks $bpid)
    sleep $IDLE_SECONDS
    kill -0 "$pid" 2>/dev/null || fail "the client ended during the measurement"
    t1=$(ticks $pid); b1=$(ticks $bpid)
    awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$IDLE_SECONDS" 'BEGIN{printf "%.3f\n", (b-a)/hz/s*100}' >>"$work/idle.pct"
    awk -v a="$b0" -v b="$b1" -v hz="$hz" -v s="$IDLE_SECONDS" 'BEGIN{printf "%.3f\n", (b-a)/hz/s*100}' >>"$work/bidle.pct"
    echo $(( $(kb $pid VmRSS) / 1024 )) >>"$work/rss"; echo $(( $(kb $pid VmHWM) / 1024 )) >>"$work/hwm"
    echo $(( $(kb $bpid VmRSS) / 1024 )) >>"$work/brss"; echo $(( $(kb $bpid VmHWM) / 1024 )) >>"$work/bhwm"
    # Whether the engine stayed out of the process.
    engine=$(grep -c libQt6WebEngineCore "/proc/$pid/maps" || true)
    threads=$(ls "/proc/$pid/task" | wc -l)
    kill "$pid" "$bpid" 2>/dev/null || true
    wait "$pid" "$bpid" 2>/dev/null || true
    sleep 0.5
done

# (d)
part d && replay=$(cd "$build" && ./bench/replay_bench "$OLDPWD/tools/gameserver/scripts" "$REPLAY_HANDS")

libs=$(ldd "$work/prog/mohe-table" | wc -l)
blibs=$(ldd "$build/bench/bare_window" | wc -l)
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"
part c && echo "shared libraries: client $libs, bare window $blibs; web engine mapped while idle: $engine; client threads: $threads"
part a && echo "(a) start-up, median of $STARTUP_RUNS: bare window to first paint $bare_ms ms;" \
     "client to TCP connection $conn_ms ms, to login frame $login_ms ms;" \
     "ratio $(awk -v a="$login_ms" -v b="$bare_ms" 'BEGIN{printf "%.2f", a/b}') x (target <= 2)"
if part c; then
    rss=$(median <"$work/rss"); hwm=$(median <"$work/hwm"); brss=$(median <"$work/brss"); bhwm=$(median <"$work/bhwm")
    echo "(b) resident memory, median of $IDLE_RUNS: client steady $rss MB, peak $hwm MB; bare window steady $brss MB, peak $bhwm MB;" \
         "difference $((rss - brss)) MB steady, $((hwm - bhwm)) MB peak (target <= 25)"
    echo "(c) idle CPU over $IDLE_SECONDS s, median of $IDLE_RUNS: client $(median <"$work/idle.pct") %, bare window $(median <"$work/bidle.pct") % of one core (target <= 0.3)" \
         "[runs: $(paste -sd' ' "$work/idle.pct")]"
fi
part d && printf "(d) target >= 5000 frames/s\n%s\n" "$replay"
part m && QT_QPA_PLATFORM=offscreen "$build/bench/net_bench" --benchmark_min_time=0.2 2>/dev/null | grep -E '^BM_|^Bench' || true
