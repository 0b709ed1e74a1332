#!/usr/bin/env bash
# Player-info frames that cannot be placed never take the own record: one
# with seat byte 0xFF (low nibble 15) carrying another account, and one by
# seat bit while every seat bit is 0 after a player left. Each is dropped
# with a debug line, and when that player leaves the client stays.
source "$(dirname "$0")/session_lib.sh" "$@"
for script in seat-byte-ff.script info-before-seats.script; do
    PIDS=()
    start_hall
    start_script "$script"
    start_client "$(e2e_line key=Rk1)"
    wait_server 60
    kill -0 "$CLIENT_PID" || { cat "$CLIENT_OUT"; fail "$script: client ended"; }
    grep -q 'has no position; dropped' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "$script: no drop line"; }
    if grep -E 'runtime error|AddressSanitizer' "$CLIENT_OUT"; then fail "$script: sanitizer report"; fi
    for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$XDG_RUNTIME_DIR"/*
done
echo PASS
