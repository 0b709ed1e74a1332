#!/usr/bin/env bash
# Installs what is needed, builds the client and the test peers into build/,
# starts the scripted game server with the whole-hand script and the fake hall, and
# starts the client connected to them. Closing the table window ends the demo;
# the game server's log (the frames the client sent, the login first) is
# printed then. Extra arguments go to the client as Qt options
# (e.g. -platform offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target mohe-table gameserver fakehall

source scripts/peers.sh
start_peers build tools/gameserver/scripts/hand.script

echo "demo: game server on 127.0.0.1:$port; close the table window to end the demo"
build/mohe-table "demo\$demokey\$127.0.0.1\$$port\$演示区\$0\$\$\$\$\$0\$$hall\$\$0\$0\$" "$@" || true

# The script ends once the client's connection has closed.
for _ in $(seq $PEER_WAIT_STEPS); do grep -qE '^(PASS|FAIL)' "$work/server.out" && break; sleep $STEP_SECONDS; done
echo "demo: game server log"
cat "$work/server.out"
echo "demo: messages to the hall"
cat "$work/hall.out"
