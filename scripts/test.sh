#!/usr/bin/env bash
# Installs what is needed, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs every test through ctest, then fuzzes the
# frame decoder and the video relay's link and drives the client with
# structured chaos, each for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=build-test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMOHE_SANITIZE=ON -DMOHE_BUILD_TESTS=ON \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
log="$build/ctest.log"
# A test that fails is run once more, and the run fails only when that second
# try fails too: its first failure stays in the log above the summary.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2 | tee "$log"
total=$(sed -n 's/.* tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)
# The tests that passed only on their second try: each has a result line that
# is not "Passed" (failed, crashed, timed out) and then a "Passed" one. A
# result line is the test's name, dots, the result and the time; a
# parameterised test's name ends with its parameter ("  # GetParam() = ..."),
# which the list leaves out.
retried=$(awk '
  match($0, /^ *([0-9]+\/[0-9]+ +)?Test +#[0-9]+: /) {
    name = substr($0, RLENGTH + 1)
    sub(/ \.+[^.]*[0-9]+\.[0-9]+ sec$/, "", name)
    sub(/  # GetParam\(\) = .*/, "", name)
    if ($0 ~ /\.+ +Passed +[0-9.]+ sec$/) {
      if ((name in failed) && !(name in listed)) {
        listed[name] = 1
        names = names (count++ ? ", " : "") name
      }
    } else {
      failed[name] = 1
    }
  }
  END { if (count) print count " (" names ")" }' "$log")

# The fuzz targets: a clang build in build-fuzz, run for 60 seconds together.
bash tests/fuzz/run.sh
# Structured chaos through the sanitizer build's client, 90 seconds.
bash tests/chaos/run.sh

# Everything above stops the script on a failure; one closing line counts the
# tests, the fuzz run and the chaos run, after the line that names the tests
# that passed only on their second try, when there are any.
if [ -n "$retried" ]; then
  echo "tests that passed only on their second try: $retried"
fi
echo "tests: $(( ${total:-0} + 2 )) passed, 0 failed"
