# A props plug-in that fails the end of props.script's hand: GetScoreInfo
# throws (mode throw) or never has the results (mode silent). The client
# shuts it down for the rest of the run, shows and records the hand's result
# once without props (90 for bob, -30 for each other seat), and the table
# goes on to the next hand: the ready countdown runs out and the continue
# frame goes to the server.
# Usage: source props_failing_lib.sh CLIENT BUILD, then
# run_failing_props MODE KEY SECONDS (SECONDS: how long the run may take).
source "$(dirname "${BASH_SOURCE[0]}")/session_lib.sh" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/record_lib.sh"

run_failing_props() {
    local mode=$1 key=$2 seconds=$3
    local plugin="$BUILD/props-failing/libmohe-failingprops.so"
    [ -f "$plugin" ] || fail "failing plug-in not built: $plugin"
    mkdir -p "$WORK/prog/plugin/tools"
    cp "$plugin" "$WORK/prog/plugin/tools/"
    export MOHE_FAILING_PROPS=$mode
    start_hall
    start_script props.script
    start_client "$(e2e_line key="$key" props=1)"
    wait_say continued "$seconds"
    grep -q 'props plug-in started' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the plug-in did not start"; }
    grep -q 'shut down for the rest of the run' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the plug-in was not given up"; }
    grep -q 'plug-in gone before the hand' "$CLIENT_OUT" || { cat "$CLIENT_OUT"; fail "the result did not wait on the plug-in"; }
    [ "$(grep -c 'hand results shown' "$CLIENT_OUT")" = 1 ] || { cat "$CLIENT_OUT"; fail "the result was not shown once"; }
    expect_result_without_props
    finish_checks "$key"
    echo PASS
}
