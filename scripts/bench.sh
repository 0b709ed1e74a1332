#!/usr/bin/env bash
# Receive-path benchmark, then the CPU use and resident memory of a connected,
# idle client: the scripted game server (demo script) logs it in and seats it,
# the fake hall takes its messages, and nothing else happens.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_BENCH=ON -DMOHE_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target net_bench mohe-table gameserver fakehall
QT_QPA_PLATFORM=offscreen build-bench/bench/net_bench

# The measured span; long enough that the 5 s keep-alive and the 50 ms main
# tick average out.
readonly IDLE_SECONDS=20
# Start-up, login and the seating finish well within this; the client is
# idle from then on.
readonly SETTLE_SECONDS=3
source scripts/peers.sh
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work"
fail() { echo "bench: $*" >&2; exit 1; }
start_peers build-bench tools/gameserver/scripts/demo.script

mkdir "$work/prog"
cp build-bench/mohe-table "$work/prog/"
"$work/prog/mohe-table" "bench\$key\$127.0.0.1\$$port\$bench\$0\$\$\$\$\$0\$bench-hall\$\$0\$0\$" >/dev/null 2>&1 &
pid=$!
pids+=($pid)
# The login reply makes the client tell the hall it is connected (0x303).
for _ in $(seq $PEER_WAIT_STEPS); do grep -q '^recv 0x303 ' "$work/hall.out" && break; sleep $STEP_SECONDS; done
grep -q '^recv 0x303 ' "$work/hall.out" || fail "the client did not log in"
sleep $SETTLE_SECONDS

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep $IDLE_SECONDS
kill -0 "$pid" 2>/dev/null || fail "the client ended during the measurement"
t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle CPU over $IDLE_SECONDS s: $(awk -v a="$t0" -v b="$t1" -v hz="$hz" -v s="$IDLE_SECONDS" 'BEGIN{printf "%.2f%%", (b-a)/hz/s*100}') of one core"
grep VmRSS "/proc/$pid/status"
