#pragma once

#include "common/TableState.h"

#include <QString>

#include <cstdint>

// The player-info frame (command 20), 272 bytes counted from the first header
// byte. Text fields are cut at their width; a full field has no terminator.
//   6        Seat (low nibble): 15 own player, 0 not seated yet, else the seat bit
//   16-47    nickname, GBK, ended by a 0 byte
//   48-63    portrait code ("m1"), one byte per character
//   64       sex: 1 male, 0 female
//   72-79    place, up to 4 two-byte units
//   80-111   points, credit, coins, carried value 1: unsigned 64-bit little-endian
//   112-127  level title, up to 8 two-byte units
//   128-151  carried values 2-4: unsigned 64-bit little-endian
//   152-167  logins, disconnections, hands won, hands lost: signed 32-bit little-endian
//   168-183  account name, one byte per character
//   184-207  name tag, up to 12 two-byte units
//   208      ready mark: 1 = the player has pressed ready
//   210-217  voice language code, one byte per character
//   218-225  voice variant, one byte per character
//   226-233  user number, unsigned 64-bit little-endian
//   234-237  wealth multiple, signed 32-bit little-endian, 0 = none
//   238      dice doubling: non-zero = on
//   255      props gate: non-zero = no props plug-in at this table
// A two-byte unit whose first byte is 0 ends its field; otherwise both bytes
// are converted together.

// Rewrites every field that the frame carries; VoiceSet and ShowHand keep
// what the record held. Never fails.
void ParseUserInfo(UserInfo& record, const Frame& frame);

// What the player-info handler reads itself.
struct PlayerBlockHead {
    std::uint8_t seat = 0;
    bool seatValid = false;  // 15, 0 or one seat bit; a frame for another seat is dropped
    QString account;
    bool ready = false;
    std::int32_t wealthMultiple = 0;
    bool diceDoubling = false;
    bool propsBlocked = false;
    bool operator==(const PlayerBlockHead&) const = default;
};
PlayerBlockHead ReadPlayerBlockHead(const Frame& frame);

// The account name of a frame's bytes 168-183.
QString PlayerBlockAccount(const Frame& frame);

// The player record emptied when its player goes: texts of the player and
// every number cleared; Account, NameTag and the voice and watch fields kept.
void ClearUserInfo(UserInfo& record);

// Index into the portrait table (0..19) of a portrait code: "m1".."m10" give
// 0..9, "w1".."w10" give 10..19. A code of another shape, or whose digits
// give no portrait, shows portrait 0 ("w" codes portrait 10).
int PortraitIndex(const QString& face);
