#pragma once

#include "common/CommandSender.h"
#include "common/Frame.h"
#include "common/TableState.h"

#include <cstdint>

// The commands the own player sends during a hand: claims, the pass, the
// 报叫 declaration and the discard. A claim request writes the own meld into
// slots MeldEnd - 2 .. MeldEnd of the own seat before the server answers; the
// confirmed claim display lays it out from there and moves the counters.
//
// CMD_CLAIM (7) as sent: ParamA = ParamB = 0, Seat = own seat bit,
// value(0) = ACT_ code, value(1..3) = tiles marked (code & 0xFFF) | 0x2000:
//   报叫 0, 0, 0, 0        pass 1, 0, 0, 0         hu 128, 0, 0, 0
//   chi 4, the three meld tiles           peng / exposed kong 8 / 16, meld tile x 3
//   concealed kong 32, kong tile x 3      开杠 64, 0, 0, set-out tile
// CMD_DISCARD (2): value(1) = 1 unless the tile is the last concealed slot
// (the drawn one), value(3) = (code & 0xFFF) | 0x4000.
// The 报叫 mark in frame byte 16 is the session's: it goes on the first claim
// frame after g_bBaoJiao is set.

CmdRec ClaimCommand(std::uint8_t seat, std::int16_t action, std::int16_t v1 = 0, std::int16_t v2 = 0,
    std::int16_t v3 = 0);
CmdRec DiscardCommand(std::uint8_t seat, int code, bool drawnTile);
// A tile code as it travels in a claim or a discard.
std::int16_t ClaimTile(int code);
std::int16_t DiscardTile(int code);

// Every request returns whether its command left. A request whose slots lie
// outside the seat record (a corrupt MeldEnd or hand range) writes and sends
// nothing.
class ClaimRequests {
public:
    // The requests write the own meld slots and mark the offer answered.
    ClaimRequests(const TableState& state, SeatRecords& seats, OwnClaimOffer& offer, CommandSender& sender);

    // The two own hand slots of the chi; the third tile is the last discard.
    bool SendChi(int first, int second);
    // The claimed discard; false, with nothing written, when the hand holds no pair of it.
    bool SendPeng(std::uint8_t tile);
    // The first slot of the pair of `tile` in the own sorted concealed hand, -1 for none.
    int PengPair(std::uint8_t tile) const;
    // The first of three equal concealed tiles; the fourth is the last discard.
    bool SendMingGang(int slot);
    // The tile set out: the fourth of an own peng, a red dragon or a wild tile.
    bool SendKaiGang(int slot);
    // The first of four equal concealed tiles.
    bool SendAnGang(int slot);
    bool SendHu();
    // One pass per offer: nothing leaves once an answer to the offer has.
    bool SendPass();
    bool SendBaoJiao();
    // The discard command of the concealed tile in `slot`.
    bool SendDiscard(int slot);

private:
    bool meldSlotsValid() const;
    bool sendKong(int slot, int lastSlot, std::int16_t kind, std::int16_t action);
    static bool slotValid(int slot);
    void send(const CmdRec& rec);

    const TableState& m_state;
    SeatRecords& m_seats;
    OwnClaimOffer& m_offer;
    CommandSender& m_sender;
};
