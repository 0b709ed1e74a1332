#!/usr/bin/env python3
"""Writes the seed inputs of the relay fuzz target into tests/fuzz/relay-corpus/.

An input is one set-up byte, then chunks: a length byte and that many bytes
(see FuzzRelay.cpp). The messages are those of src/video/RelayProtocol.h."""
import pathlib
import struct

TO_CLIENT, SECRET = 0x01, 0x02
(LOGIN, LOGOUT, CONNECT, DISCONNECT, FORMAT, MODE, FRAME, SERVER_STATE, PEER_STATE, CHALLENGE,
 PROOF) = range(1, 12)
# The relay's own client in the target and the peer it asks for.
CLIENT, PEER = b"ann", b"x"


def message(kind, body=b""):
    return struct.pack(">I", len(body) + 1) + bytes([kind]) + body


def chunks(data, size=255):
    out = b""
    for i in range(0, len(data), size):
        piece = data[i:i + size]
        out += bytes([len(piece)]) + piece
    return out


def picture(size):
    return bytes((i * 7) & 0xFF for i in range(size))


paired = message(LOGIN, PEER) + message(CONNECT, b"\x01" + CLIENT)
seeds = {
    "relay_pair_and_send": bytes([0]) + chunks(
        paired + message(FORMAT, b"\x01" + struct.pack(">i", 24)) + message(MODE, b"\x01" + struct.pack(">h", 2))
        + message(FRAME, b"\x01" + picture(600)) + message(DISCONNECT, b"\x00") + message(DISCONNECT, b"\x01")
        + message(CONNECT, b"\x02" + CLIENT) + message(LOGOUT)),
    "relay_frame_in_pieces": bytes([0]) + chunks(paired + message(FRAME, b"\x01" + picture(3000)), 97),
    "relay_proof": bytes([SECRET]) + chunks(message(LOGIN, PEER) + message(PROOF, bytes(32)) + message(CONNECT, b"\x01" + CLIENT)),
    "relay_before_login": bytes([SECRET]) + chunks(message(LOGOUT) * 20 + message(FORMAT, b"\x01" + bytes(4))),
    "relay_bad_length": bytes([0]) + chunks(b"\xff\xff\xff\xff" + message(LOGIN, PEER)),
    "client_paired_frames": bytes([TO_CLIENT]) + chunks(
        message(SERVER_STATE, b"\x02") + message(PEER_STATE, b"\x01\x0e") + message(FRAME, b"\x01" + picture(700))
        + message(PEER_STATE, b"\x02\x0f") + message(PEER_STATE, b"\x03\x0e") + message(FRAME, b"\x04" + picture(10))
        + message(PEER_STATE, b"\x01\x01") + message(FORMAT, b"\x01" + bytes(4))),
    "client_challenge": bytes([TO_CLIENT | SECRET]) + chunks(
        message(CHALLENGE, picture(32)) + message(SERVER_STATE, b"\x02") + message(PEER_STATE, b"\x01\x0e")),
    "client_challenge_no_secret": bytes([TO_CLIENT]) + chunks(message(CHALLENGE, picture(32))),
    "client_refused": bytes([TO_CLIENT]) + chunks(message(SERVER_STATE, b"\x03")),
    "client_peer_state_storm": bytes([TO_CLIENT]) + chunks(
        message(SERVER_STATE, b"\x02") + (message(PEER_STATE, b"\x01\x0e") + message(PEER_STATE, b"\x01\x01")) * 40),
}

out = pathlib.Path(__file__).resolve().parent / "relay-corpus"
out.mkdir(exist_ok=True)
for name, data in seeds.items():
    (out / name).write_bytes(data)
