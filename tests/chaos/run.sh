#!/usr/bin/env bash
# Structured chaos for a bounded time against the sanitizer build's client
# (build-test, built by scripts/test.sh): random hands of well-formed frames
# with values past their ranges, several seeds, as game server and hall. A
# sanitizer report, crash, hang or exit of the client fails the script and
# leaves the session's trace in build-test/chaos/SEED-MODE/trace.script.
# CHAOS_SECONDS sets the run time (default 90), CHAOS_JOBS the sessions at
# once (default 2), CHAOS_SEED the first seed (default from the clock).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${CHAOS_BUILD:-build-test}
python3 tests/chaos/chaos.py --build "$build" --seconds "${CHAOS_SECONDS:-90}" --jobs "${CHAOS_JOBS:-2}" \
  ${CHAOS_SEED:+--seed "$CHAOS_SEED"}
