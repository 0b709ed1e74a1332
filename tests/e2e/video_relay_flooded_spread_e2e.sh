#!/usr/bin/env bash
# The two players of video_relay_e2e.sh see each other's video while their
# own address holds fifty connections that owe the relay their proof, as from
# other programs behind the same router, beside one such connection from
# each of three hundred other addresses.
flood="127.0.0.1:50"
for i in $(seq 1 300); do
    flood+=" 127.0.$(( 60 + i / 250 )).$(( i % 250 + 1 )):1"
done
RELAY_FLOOD="$flood" exec bash "$(dirname "$0")/video_relay_e2e.sh" "$@"
