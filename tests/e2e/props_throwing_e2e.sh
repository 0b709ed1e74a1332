#!/usr/bin/env bash
# A props plug-in whose GetScoreInfo throws: the table goes on to the next
# hand without it (props_failing_lib.sh).
source "$(dirname "$0")/props_failing_lib.sh" "$@"
run_failing_props throw Zq4throwKey 90
