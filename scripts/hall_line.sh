# The hall's command line for the client, built from named fields.
# Usage: source scripts/hall_line.sh; "$client" "$(hall_line port=7000 key=k)"

# hall_line [FIELD=VALUE...]: prints the line, one argument for the client;
# a field not named keeps its default. The fields, in the hall's order:
#   account key host port area mode proxyhost proxyport proxyuser proxypass
#   auto hall caption props proparg
# A playing line ends in "$". With watch=USERNO it is the watching form
# instead: the first five fields, then the user number of the player watched
# and no closing "$".
hall_line() {
    # The fields live in one array of their own: a caller's variable of a
    # field's name (peers.sh's read-only hall) neither shadows nor blocks them.
    local -A _hall_field=([account]=demo [key]=key [host]=127.0.0.1 [port]="" [area]=area [mode]=0
        [proxyhost]="" [proxyport]="" [proxyuser]="" [proxypass]="" [auto]=0 [hall]=hall [caption]=""
        [props]=0 [proparg]=0 [watch]="")
    local _hall_arg _hall_name
    for _hall_arg in "$@"; do
        _hall_name=${_hall_arg%%=*}
        if [ "$_hall_name" = "$_hall_arg" ] || [ -z "${_hall_field[$_hall_name]+set}" ]; then
            echo "hall_line: unknown field '$_hall_name'" >&2
            return 2
        fi
        _hall_field[$_hall_name]=${_hall_arg#*=}
    done
    # Without a port the client refuses the line; say so here instead.
    [ -n "${_hall_field[port]}" ] || { echo "hall_line: no port" >&2; return 2; }
    local -a _hall_order=(account key host port area)
    if [ -n "${_hall_field[watch]}" ]; then
        _hall_order+=(watch)
    else
        _hall_order+=(mode proxyhost proxyport proxyuser proxypass auto hall caption props proparg)
    fi
    local _hall_line=""
    for _hall_name in "${_hall_order[@]}"; do _hall_line+="${_hall_field[$_hall_name]}\$"; done
    # A watching line has no closing "$".
    [ -z "${_hall_field[watch]}" ] || _hall_line=${_hall_line%\$}
    printf '%s' "$_hall_line"
}
