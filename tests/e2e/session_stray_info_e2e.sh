#!/usr/bin/env bash
# Player-info frames that cannot be placed never take the own record: one
# with seat byte 0xFF (low nibble 15) carrying another account, and one by
# seat bit while every seat bit is 0 after a player left. Each is dropped
# with a debug line, and when that player leaves the client stays. That frame
# is the only one either run drops.
source "$(dirname "$0")/session_lib.sh" "$@"
KEY=Zq4strayKey
declare -A stray=(
    [seat-byte-ff.script]='player info of carol for seat 15 has no position; dropped'
    [info-before-seats.script]='player info of bob for seat 1 has no position; dropped'
)
for script in seat-byte-ff.script info-before-seats.script; do
    PIDS=()
    start_hall
    start_script "$script"
    start_client "$(e2e_line key="$KEY")"
    wait_server 60
    kill -0 "$CLIENT_PID" || { cat "$CLIENT_OUT"; fail "$script: client ended"; }
    if grep -E 'runtime error|AddressSanitizer' "$CLIENT_OUT"; then fail "$script: sanitizer report"; fi
    MEANT_REFUSALS=${stray[$script]}
    finish_checks "$KEY"
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"/*
done
echo PASS
