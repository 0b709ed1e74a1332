#!/usr/bin/env bash
# Installs what is needed, builds the client and the test peers into build/,
# starts the scripted game server with the demo script and the fake hall, and
# starts the client connected to them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target mohe-table gameserver fakehall

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
hall="檀木山庄"
build/fakehall listen "$hall" &
build/gameserver tools/gameserver/scripts/demo.script > "$work/server.out" &
for _ in $(seq 100); do grep -q '^port ' "$work/server.out" && break; sleep 0.05; done
port=$(awk '/^port /{print $2; exit}' "$work/server.out")

build/mohe-table "demo\$demokey\$127.0.0.1\$$port\$演示区\$0\$\$\$\$\$0\$$hall\$\$0\$0\$" "$@"
