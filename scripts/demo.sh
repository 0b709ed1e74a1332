#!/usr/bin/env bash
# Installs what is needed, builds the client into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOHE_BUILD_TESTS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target mohe-table

exec build/mohe-table "$@"
