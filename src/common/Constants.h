#pragma once

#include <cstdint>

// Numbers shared by every part of the client: commands, kinds inside commands,
// hall messages, claim actions and buttons, seats, suits and tiles.

// Frame geometry.
inline constexpr int FRAME_SIZE = 272;
inline constexpr int FRAME_HEADER_SIZE = 16;
inline constexpr int FRAME_TOKEN_OFFSET = 260;     // two bytes of server token
inline constexpr int FRAME_RECONNECT_KEY_OFFSET = 268;  // four bytes of reconnect key

// Server to client.
inline constexpr int CMD_DEAL = 1;
inline constexpr int CMD_DISCARD = 2;
inline constexpr int CMD_SEAT_NAME = 3;
inline constexpr int CMD_NEW_HAND = 4;
inline constexpr int CMD_DRAW = 5;
inline constexpr int CMD_CLAIM_OFFER = 6;
inline constexpr int CMD_CLAIM = 7;
inline constexpr int CMD_HAND_RESULT = 9;
inline constexpr int CMD_REVEAL = 15;
inline constexpr int CMD_TABLE_STATE = 16;
inline constexpr int CMD_HU_DETAIL = 17;
inline constexpr int CMD_LOGIN_REPLY = 18;
inline constexpr int CMD_CHAT = 19;
inline constexpr int CMD_PLAYER_INFO = 20;
inline constexpr int CMD_PLAYER_LEFT = 21;
inline constexpr int CMD_GAME_ABORT = 22;
inline constexpr int CMD_PLAYER_READY = 23;
inline constexpr int CMD_RECONNECT_REPLY = 29;
inline constexpr int CMD_RESTORE_SEAT = 40;
inline constexpr int CMD_RESTORE_TABLE = 41;
inline constexpr int CMD_PROP_OTHER = 44;
inline constexpr int CMD_PROP = 45;
inline constexpr int CMD_PROP_SCORE = 46;
inline constexpr int CMD_OWN_COINS = 91;
inline constexpr int CMD_OTHER_COINS = 92;

// Client to server (2, 7 and 19 share their numbers with the server's).
inline constexpr int CMD_CONTINUE = 16;
inline constexpr int CMD_LOGIN = 18;
inline constexpr int CMD_KEEP_ALIVE = 24;
inline constexpr int CMD_RECONNECT = 28;

// Kinds inside commands.
inline constexpr int TABLE_ROUND_OVER = 0;
inline constexpr int TABLE_PLAYERS_LEFT = 1;
inline constexpr int TABLE_ENTERED = 2;
inline constexpr int LOGIN_OK = 1;
inline constexpr int LOGIN_START_FAILED = 2;
inline constexpr int CHAT_TEXT = 0;
inline constexpr int CHAT_PHRASE1 = 1;
inline constexpr int CHAT_PHRASE2 = 2;
inline constexpr int RECONNECT_OK = 1;
inline constexpr int CONNECT_DIRECT = 0;
inline constexpr int CONNECT_SOCKS5 = 5;

// Hall window messages; the direction gives the meaning.
inline constexpr std::uint32_t HM_CONNECT = 0x16;
inline constexpr std::uint32_t HM_CONNECTED = 0x303;
inline constexpr std::uint32_t HM_CLOSED = 0x400;
inline constexpr std::uint32_t HM_IN_GAME = 0x465;
inline constexpr std::uint32_t HM_LOGIN_PENDING = 0x466;
inline constexpr std::uint32_t HM_HAND_START = 0x467;

// Where the own claim offer stands (g_iOfferState).
inline constexpr std::int16_t OFFER_OPEN = 0;
inline constexpr std::int16_t OFFER_ACTED = 1;
inline constexpr std::int16_t OFFER_BEING_ACTED_ON = 2;
inline constexpr std::int16_t OFFER_TIMED_OUT = 3;

// Claim actions sent and shown; the server's offer uses the same bits.
inline constexpr int ACT_BAOJIAO = 0;
inline constexpr int ACT_PASS = 1;
inline constexpr int ACT_CHI = 4;
inline constexpr int ACT_PENG = 8;
inline constexpr int ACT_MINGGANG = 16;
inline constexpr int ACT_ANGANG = 32;
inline constexpr int ACT_KAIGANG = 64;
inline constexpr int ACT_HU = 128;

// The five action buttons and the offer flags.
inline constexpr int OP_BAOJIAO = 0;
inline constexpr int OP_PENG = 1;
inline constexpr int OP_GANG = 2;
inline constexpr int OP_HU = 3;
inline constexpr int OP_PASS = 4;

// Screen positions.
inline constexpr int POS_OWN = 0;
inline constexpr int POS_LEFT = 1;
inline constexpr int POS_TOP = 2;
inline constexpr int POS_RIGHT = 3;

// Suits (bit values) and tiles.
inline constexpr int SUIT_HONOR = 1;
inline constexpr int SUIT_TIAO = 2;
inline constexpr int SUIT_WAN = 4;
inline constexpr int SUIT_TONG = 8;
inline constexpr int TILE_HONGZHONG = 0x15;
inline constexpr int TILE_CODE_MASK = 0xFFF;
inline constexpr int TILE_FLAG_CLAIM = 0x2000;
inline constexpr int TILE_FLAG_DISCARD = 0x4000;

// Tile picture views and the two backs inside each view.
inline constexpr int VIEW_BOTTOM = 0;
inline constexpr int VIEW_LEFT = 1;
inline constexpr int VIEW_TOP = 2;
inline constexpr int VIEW_RIGHT = 3;
inline constexpr int VIEW_OWN_HAND = 4;
inline constexpr int PIC_BACK_STANDING = 7;
inline constexpr int PIC_BACK_LYING = 8;
inline constexpr int TILE_PICTURES = 180;
inline constexpr int TILE_IMAGES = 72;
inline constexpr int SEAT_SLOTS = 18;

// Hand-type nibbles of the packed hu flags.
inline constexpr int HT_BASE = 0;
inline constexpr int HT_LONG = 1;
inline constexpr int HT_QING = 2;
inline constexpr int HT_FIRST = 3;
inline constexpr int HT_GANG = 4;

// Layout scale on a screen smaller than the design grid (800/1024 = 600/768).
inline constexpr float SMALL_SCREEN_SCALE = 0.78125f;
inline constexpr int DESIGN_WIDTH = 1024;
inline constexpr int DESIGN_HEIGHT = 768;
