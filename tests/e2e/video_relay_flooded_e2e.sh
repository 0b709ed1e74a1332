#!/usr/bin/env bash
# The two players of video_relay_e2e.sh see each other's video while
# connections that owe the relay their proof fill its waiting room: a hundred
# from each of three other addresses, and thirty from the players' own
# address, as from other programs behind the same router.
RELAY_FLOOD="127.0.0.2:100 127.0.0.3:100 127.0.0.4:100 127.0.0.1:30" \
    exec bash "$(dirname "$0")/video_relay_e2e.sh" "$@"
