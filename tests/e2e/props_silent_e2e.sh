#!/usr/bin/env bash
# A props plug-in that never has the hand's results: after the client's wait
# for them runs out (30 s) the table goes on to the next hand without it
# (props_failing_lib.sh).
source "$(dirname "$0")/props_failing_lib.sh" "$@"
run_failing_props silent Zq4silentKey 120
