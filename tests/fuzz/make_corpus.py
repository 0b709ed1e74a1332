#!/usr/bin/env python3
"""Writes the seed inputs of the frame fuzz target into tests/fuzz/corpus/.

An input is one set-up byte, then chunks: a length byte and that many bytes,
length 0 for a whole 272-byte frame (see FuzzFrames.cpp)."""
import pathlib

FRAME = 272
WATCH, LOGGED_IN, PLUG_IN, SEATED = 0x01, 0x02, 0x04, 0x08
# The user number a spectator's command line names (FuzzFrames.cpp).
WATCHED = 12345


def frame(cmd, seat=0, values=(0, 0, 0, 0), payload=None, token=(0x12, 0x34)):
    f = bytearray(FRAME)
    f[2], f[3] = cmd >> 8, cmd & 0xFF
    f[6] = seat
    for n, v in enumerate(values):
        f[8 + 2 * n], f[9 + 2 * n] = (v >> 8) & 0xFF, v & 0xFF
    for at, data in (payload or {}).items():
        f[at:at + len(data)] = data
    f[260], f[261] = token
    return bytes(f)


def le(v, n):
    return (v & ((1 << (8 * n)) - 1)).to_bytes(n, "little")


def be(v, n):
    return v.to_bytes(n, "big")


def whole(*frames):
    return b"".join(b"\x00" + f for f in frames)


def split(data, size):
    out = b""
    for i in range(0, len(data), size):
        piece = data[i:i + size]
        out += bytes([len(piece)]) + piece
    return out


def login_reply(result=1):
    f = bytearray(frame(18, payload={16: b"http://ads.tanmu.local/table"}))
    f[9], f[11], f[15] = 30, 0x05, result
    return bytes(f)


def player_info(seat, nick, account, gold=1000, ready=False, wealth=0, user_no=12345):
    return frame(20, seat, payload={
        16: nick.encode("gbk")[:32], 48: b"m1", 64: b"\x01", 96: le(gold, 8),
        168: account[:16], 208: bytes([1 if ready else 0]), 226: le(user_no, 8), 234: le(wealth, 4)})


def hu_detail(seat, units, negative=False):
    items = b"".join(bytes([i + 1, (i * 3) & 0xFF]) for i in range(16))
    return frame(17, seat, (0, 0, 0 if negative else 1, 0), {
        16: le(units, 8), 86: be(2, 2), 88: be(6, 2), 94: be(3, 4), 98: b"\x02\x00",
        100: be(1, 4), 104: b"\x01\x01", 106: be(50, 4), 111: b"\x01", 112: le(20, 2), 116: items})


def hand_result(seat, win, fee=False):
    return frame(9, seat, (0, 1 if fee else 0, 0, 0), {
        16: le(win, 8), 24: b"\x00\x01", 26: le(win * 2, 8), 34: b"\x05",
        44: "高手".encode("gbk"), 61: "服务费".encode("gbk")})


def new_hand(dealer=2):
    return frame(4, dealer, (3, 5, 0, 0), {16: be(100, 4), 20: b"\x01"})


def deal(count=12):
    tiles = bytes([1, 2, 2, 2, 3, 2, 4, 2, 5, 4, 6, 4, 7, 4, 8, 4, 9, 8, 1, 8, 2, 8, 3, 8])
    return frame(1, 2, (0, count, 0, 0), {16: tiles})


def seated_table():
    """The seating as a table fills: the own player by seat 15, the others by
    seat 0, the table entered, the seat names, then everyone by seat bit (own
    seat bit 2)."""
    players = ((1, "玩家一", b"east"), (4, "玩家二", b"west"), (8, "玩家三", b"north"))
    return [player_info(15, "我", b"me"), *(player_info(0, n, a) for _, n, a in players),
            frame(16, 2, (0, 0, 0, 2), {268: le(0x80010000, 4)}),
            *(frame(3, s, payload={16: n}) for s, n in ((1, b"east"), (2, b"me"), (4, b"west"), (8, b"north"))),
            *(player_info(s, n, a) for s, n, a in players), player_info(2, "我", b"me")]


def leaving(account):
    return frame(21, payload={16: account})


seeds = {
    "login_reply": bytes([0]) + whole(login_reply()),
    "login_refused": bytes([0]) + whole(login_reply(2)),
    "login_split": bytes([0]) + split(login_reply(), 17),
    "deal": bytes([LOGGED_IN | SEATED]) + whole(new_hand(), deal(), deal(4), frame(5, 2, (0x23, 0, 0, 0))),
    "discard": bytes([LOGGED_IN | SEATED]) + whole(new_hand(), deal(), frame(2, 4, (0, 0, 0, 0x23)),
                                                    frame(6, 2, (137, 0, 0, 0), {16: b"\x01", 100: b"\x0a"}),
                                                    frame(7, 2, (16, 0x23, 0x23, 0x23), {16: b"\x01\x08\x01\x02\x04\x00\x07"})),
    "seat_names": bytes([LOGGED_IN]) + whole(*(frame(3, s, payload={16: n}) for s, n in ((1, b"east"), (2, b"me"), (4, b"west"), (8, b"north")))),
    "player_info": bytes([LOGGED_IN]) + whole(player_info(2, "我", b"me", ready=True),
                                              player_info(1, "玩家一", b"east", 5000, wealth=3),
                                              player_info(4, "玩家二", b"west"), player_info(8, "玩家三", b"north")),
    "player_info_watch": bytes([LOGGED_IN | WATCH]) + whole(player_info(0xF4, "旁观", b"watched", ready=True, wealth=2)),
    "hu_detail": bytes([LOGGED_IN | SEATED]) + whole(*(hu_detail(s, 40 * (i + 1), i % 2 == 1) for i, s in enumerate((2, 1, 8, 4))),
                                                      *(hand_result(s, 100 - 50 * i, i == 0) for i, s in enumerate((2, 1, 8, 4)))),
    "chat": bytes([LOGGED_IN | SEATED]) + whole(frame(19, 4, (1, 0, 0, 3)),
                                                frame(19, 1, (0, 0, 0, 0), {16: "你好".encode("gbk")})),
    "table_state": bytes([LOGGED_IN | SEATED]) + whole(frame(16, 2, (0, 0, 0, 2), {268: le(0x01020304, 4)}),
                                                       frame(16, 2, (0, 1, 1, 0), {16: le(2, 4)}),
                                                       frame(16, 0x0A, (0, 0, 0, 1))),
    "watch_seating": bytes([LOGGED_IN | WATCH]) + whole(
        player_info(1, "玩家一", b"east", user_no=1), player_info(2, "被看", b"watched", ready=True, user_no=WATCHED),
        player_info(4, "玩家二", b"west", user_no=4), player_info(8, "玩家三", b"north", user_no=8),
        frame(41, 4, (2, 6, 0x25, 0x24)), new_hand(4), deal(), frame(2, 1, (0, 0, 0, 0x23))),
    "coins_short": bytes([LOGGED_IN | SEATED]) + whole(frame(16, 2, (0, 0x0A, 0, 3), {16: le(5, 4)})),
    "restore_watch": bytes([LOGGED_IN | WATCH | SEATED]) + whole(
        frame(41, 4, (2, 6, 0x25, 0x24)),
        *(frame(40, s, (0, 40, 0, 3), {16: bytes(b for k in range(13) for b in (0x10, (k % 9) + 1 + 0x20))}) for s in (1, 2, 4, 8))),
    "leaving": bytes([LOGGED_IN | SEATED]) + whole(frame(21, 4, payload={16: b"west"}),
                                                   frame(23, 0, (0, 0, 0, 1), {16: b"east"}),
                                                   frame(22, 0, payload={16: "有人退出".encode("gbk")})),
    "coins_prop": bytes([LOGGED_IN | PLUG_IN | SEATED]) + whole(frame(91, payload={16: b"\x00", 17: le(500, 8)}),
                                                                frame(92, payload={16: b"\x01", 17: le(20, 8), 25: b"east"}),
                                                                frame(45, 2, (0x408, 0, 0, 0)), frame(46), frame(15, 0x14, (1, 2, 3, 4))),
    "full_table_hand": bytes([LOGGED_IN]) + whole(
        *(frame(3, s, payload={16: n}) for s, n in ((1, b"east"), (2, b"me"), (4, b"west"), (8, b"north"))),
        player_info(2, "我", b"me", ready=True), player_info(1, "玩家一", b"east", ready=True),
        player_info(4, "玩家二", b"west", ready=True), player_info(8, "玩家三", b"north", ready=True),
        new_hand(), deal(), frame(5, 2, (0x23, 0, 0, 0)), frame(2, 2, (0, 0, 0, 0x23)),
        *(hand_result(s, 0) for s in (2, 1, 8, 4)),
        frame(21, 4, payload={16: b"west"})),
    "reconnect_reply": bytes([LOGGED_IN | SEATED]) + whole(frame(29, payload={15: b"\x01"})),
    # Another player's info whose seat byte 0xFF reads as the own 15, then that
    # player leaves: the client stays.
    "stray_own_info": bytes([LOGGED_IN]) + whole(*seated_table(), player_info(0xFF, "玩家二", b"west"),
                                                 leaving(b"west")),
    # After a player left every seat bit is 0; an info by seat bit comes before
    # the next seat names, then its player leaves: the client stays.
    "seatless_info": bytes([LOGGED_IN]) + whole(*seated_table(), leaving(b"north"), player_info(1, "玩家一", b"east"),
                                                leaving(b"east")),
    # The server puts the own player out: the client ends, as it may.
    "own_left": bytes([LOGGED_IN]) + whole(*seated_table(), frame(16, 0x0D, (0, 0, 0, 1))),
}

out = pathlib.Path(__file__).resolve().parent / "corpus"
out.mkdir(exist_ok=True)
for name, data in seeds.items():
    (out / name).write_bytes(data)
