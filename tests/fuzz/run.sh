#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz and runs each for a bounded time
# over its seed corpus: the frame target for three quarters of the time, the
# relay link's target for the rest. Any crash, leak, sanitizer report, hang or
# program end that no frame accounts for fails the script and leaves the input
# in build-fuzz/ as crash-*, leak-* or timeout-*; so does any step of a
# target's set-up that the program takes (a login, a connection it makes).
# Only the harness's own loopback set-up may fail without a finding: a
# listener that does not listen, a connect() to exactly the address and port
# the harness set up that meets an error of the system other than a refusal
# (tests/fuzz/FuzzSetUp.h); a connect to another address or port, or one
# refused where a listener listens, is a finding. That input is left unrun
# after a 2 s pause, and when such inputs, pauses included, take more than
# 5 % of a target's run time so far (past the first three of them), or the
# set-up fails for a minute and a half with no success, the target stops with
# exit code 3 and no input left behind, which fails the script too.
# FUZZ_SECONDS sets the run time of both together (default 60).
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-fuzz
seconds=${FUZZ_SECONDS:-60}
relay_seconds=$(( seconds / 4 ))
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_CXX_COMPILER=clang++ -DMOHE_SANITIZE=ON -DMOHE_BUILD_TESTS=OFF -DMOHE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target mohe_fuzz_frames mohe_fuzz_relay

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# fuzz TARGET SEEDS SECONDS: the working corpus build-fuzz/SEEDS keeps what
# earlier runs found; the seeds are added each time.
fuzz() {
    local corpus="$build/$2"
    mkdir -p "$corpus"
    cp "tests/fuzz/$2/"* "$corpus/"
    "$build/$1" -max_total_time="$3" -rss_limit_mb=4096 -max_len=8192 -timeout=30 \
      -print_final_stats=1 -artifact_prefix="$build/" "$corpus"
}
fuzz mohe_fuzz_frames corpus $(( seconds - relay_seconds ))
fuzz mohe_fuzz_relay relay-corpus "$relay_seconds"
