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
    local account=demo key=key host=127.0.0.1 port="" area=area mode=0 \
        proxyhost="" proxyport="" proxyuser="" proxypass="" \
        auto=0 hall=hall caption="" props=0 proparg=0 watch="" arg
    for arg in "$@"; do
        case ${arg%%=*} in
            account | key | host | port | area | mode | proxyhost | proxyport | proxyuser | proxypass | \
                auto | hall | caption | props | proparg | watch)
                printf -v "${arg%%=*}" '%s' "${arg#*=}" ;;
            *)
                echo "hall_line: unknown field '${arg%%=*}'" >&2
                return 2 ;;
        esac
    done
    # Without a port the client refuses the line; say so here instead.
    [ -n "$port" ] || { echo "hall_line: no port" >&2; return 2; }
    if [ -n "$watch" ]; then
        printf '%s$%s$%s$%s$%s$%s' "$account" "$key" "$host" "$port" "$area" "$watch"
    else
        printf '%s$%s$%s$%s$%s$%s$%s$%s$%s$%s$%s$%s$%s$%s$%s$' "$account" "$key" "$host" "$port" "$area" "$mode" \
            "$proxyhost" "$proxyport" "$proxyuser" "$proxypass" "$auto" "$hall" "$caption" "$props" "$proparg"
    fi
}
