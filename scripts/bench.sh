#!/usr/bin/env bash
# Receive-path benchmark, then the CPU use and resident memory of a connected,
# idle client over 20 s (needs the client's start-up to connect).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_BENCH=ON -DMOHE_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target net_bench mohe-table gameserver fakehall
QT_QPA_PLATFORM=offscreen build-bench/bench/net_bench

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work"
build-bench/fakehall listen bench-hall >/dev/null &
build-bench/gameserver tools/gameserver/scripts/demo.script > "$work/server.out" &
sleep 0.5
port=$(awk '/^port /{print $2; exit}' "$work/server.out")
build-bench/mohe-table "bench\$key\$127.0.0.1\$$port\$bench\$0\$\$\$\$\$0\$bench-hall\$\$0\$0\$" >/dev/null 2>&1 &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks); sleep 20; t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "idle CPU over 20 s: $(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN{printf "%.2f%%", (b-a)/hz/20*100}') of one core"
grep VmRSS "/proc/$pid/status"
