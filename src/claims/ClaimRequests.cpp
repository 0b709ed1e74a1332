/*
 * Builds the claim and discard command records and sends them for the own seat. Chi, peng and the
 * kongs first check the meld slots MeldEnd - 2 .. MeldEnd and then write the meld tiles there with
 * their slot kind. They then send the command and mark the offer answered through g_bActionSent. A
 * failed check returns false with nothing written or sent.
 */
#include "claims/ClaimRequests.h"

#include "platform/DebugLog.h"
#include "common/SlotKinds.h"

#include <algorithm>
#include <array>

CmdRec ClaimCommand(std::uint8_t seat, std::int16_t action, std::int16_t v1, std::int16_t v2, std::int16_t v3)
{
    CmdRec rec;
    rec.Cmd = CMD_CLAIM;
    rec.Seat = seat;
    rec.value = {action, v1, v2, v3};
    return rec;
}

CmdRec DiscardCommand(std::uint8_t seat, int code, bool drawnTile)
{
    CmdRec rec;
    rec.Cmd = CMD_DISCARD;
    rec.Seat = seat;
    // value(1) is 0 for the drawn tile and 1 for any other, and value(3) carries the
    // discard-marked code.
    rec.value = {0, static_cast<std::int16_t>(drawnTile ? 0 : 1), 0, DiscardTile(code)};
    return rec;
}

// Both marks stay below 0x8000, so the session sends the value unchanged.
std::int16_t ClaimTile(int code)
{
    // The mask drops the bits above the tile code before the mark goes on. With the 0xFFF mask and
    // 0x2000 mark listed in the header, code 0x35 travels as 0x2035.
    return static_cast<std::int16_t>((code & TILE_CODE_MASK) | TILE_FLAG_CLAIM);
}

std::int16_t DiscardTile(int code)
{
    return static_cast<std::int16_t>((code & TILE_CODE_MASK) | TILE_FLAG_DISCARD);
}

ClaimRequests::ClaimRequests(const TableState& state, SeatRecords& seats, OwnClaimOffer& offer, CommandSender& sender)
    : m_state(state)
    , m_seats(seats)
    , m_offer(offer)
    , m_sender(sender)
{
}

bool ClaimRequests::slotValid(int slot)
{
    return slot >= 0 && slot < SEAT_SLOTS;
}

bool ClaimRequests::meldSlotsValid() const
{
    const int me = m_state.custom[POS_OWN].MeldEnd;
    // me - 1 lies between the two checked slots, so all three meld slots are then inside the
    // record.
    if (slotValid(me - 2) && slotValid(me))
        return true;
    debuglog::line(QStringLiteral("claim: meld end %1 outside the seat, request dropped").arg(me));
    return false;
}

void ClaimRequests::send(const CmdRec& rec)
{
    m_sender.SendCommand(rec);
}

bool ClaimRequests::SendChi(int first, int second)
{
    if (!meldSlotsValid() || !slotValid(first) || !slotValid(second))
        return false;
    CustomInfo& own = m_seats.custom[POS_OWN];
    auto& pai = own.Pai;
    const int me = own.MeldEnd;
    // Copies first: `first` or `second` may itself be one of the meld slots.
    const PaiInfo a = pai[first];
    const PaiInfo b = pai[second];
    pai[me - 2] = a;
    pai[me - 1] = b;
    // The third chi tile is the last discard, taken from the table state rather than from the
    // hand.
    pai[me] = PaiInfo {SLOT_CHI, m_state.g_iLastDiscardCode, m_state.g_iLastDiscardImg};
    pai[me - 2].Kind = SLOT_CHI;
    pai[me - 1].Kind = SLOT_CHI;
    send(ClaimCommand(own.Seat, ACT_CHI, ClaimTile(pai[me - 2].Code), ClaimTile(pai[me - 1].Code),
        ClaimTile(pai[me].Code)));
    m_offer.g_bActionSent = true;
    return true;
}

bool ClaimRequests::SendPeng(std::uint8_t tile)
{
    if (!meldSlotsValid())
        return false;
    CustomInfo& own = m_seats.custom[POS_OWN];
    auto& pai = own.Pai;
    const int me = own.MeldEnd;
    const int pair = PengPair(tile);
    if (pair < 0) {
        debuglog::line(QStringLiteral("peng: no pair of %1 in hand, not sent").arg(tile));
        return false;
    }
    // These are copied before writing for the same reason as in SendChi: the pair may sit in the
    // meld slots.
    const PaiInfo a = pai[pair];
    const PaiInfo b = pai[pair + 1];
    pai[me - 2] = a;
    pai[me - 1] = b;
    pai[me] = PaiInfo {SLOT_PENG, tile, m_state.g_iLastDiscardImg};
    pai[me - 2].Kind = SLOT_PENG;
    pai[me - 1].Kind = SLOT_PENG;
    const std::int16_t t = ClaimTile(pai[me - 2].Code);
    send(ClaimCommand(own.Seat, ACT_PENG, t, t, t));
    m_offer.g_bActionSent = true;
    return true;
}

int ClaimRequests::PengPair(std::uint8_t tile) const
{
    const CustomInfo& own = m_state.custom[POS_OWN];
    const auto& pai = own.Pai;
    // The concealed hand is sorted, so the pair lies in neighbouring slots.
    const int end = std::min<int>(own.HandStart + own.HandCount, SEAT_SLOTS);
    for (int i = std::max<int>(own.HandStart, 0); i + 1 < end; ++i) {
        if (pai[i].Code == tile && pai[i + 1].Code == tile)
            return i;
    }
    return -1;
}

bool ClaimRequests::SendMingGang(int slot)
{
    // Only the three concealed tiles are written; the discard that makes the fourth is not placed
    // in the meld slots here.
    return sendKong(slot, slot + 2, SLOT_MINGGANG, ACT_MINGGANG);
}

bool ClaimRequests::SendKaiGang(int slot)
{
    if (!meldSlotsValid() || !slotValid(slot))
        return false;
    CustomInfo& own = m_seats.custom[POS_OWN];
    auto& pai = own.Pai;
    const int me = own.MeldEnd;
    // Only slot MeldEnd - 2 receives the set-out tile, and the other two meld slots are left
    // untouched.
    pai[me - 2] = pai[slot];
    pai[me - 2].Kind = SLOT_KAIGANG;
    send(ClaimCommand(own.Seat, ACT_KAIGANG, 0, 0, ClaimTile(pai[me - 2].Code)));
    m_offer.g_bActionSent = true;
    return true;
}

bool ClaimRequests::SendAnGang(int slot)
{
    // The fourth tile stays in slot + 3 until the layout takes it.
    return sendKong(slot, slot + 3, SLOT_ANGANG, ACT_ANGANG);
}

// Three tiles from `slot` on become the meld; `lastSlot` must lie in the seat
// record too.
bool ClaimRequests::sendKong(int slot, int lastSlot, std::int16_t kind, std::int16_t action)
{
    if (!meldSlotsValid() || !slotValid(slot) || !slotValid(lastSlot))
        return false;
    CustomInfo& own = m_seats.custom[POS_OWN];
    auto& pai = own.Pai;
    const int me = own.MeldEnd;
    // The three tiles are copied out first because the source slots may overlap the meld slots
    // being written.
    const std::array<PaiInfo, 3> tiles {pai[slot], pai[slot + 1], pai[slot + 2]};
    for (int j = 0; j < 3; ++j) {
        pai[me - 2 + j] = tiles[j];
        pai[me - 2 + j].Kind = kind;
    }
    const std::int16_t t = ClaimTile(tiles[0].Code);
    send(ClaimCommand(own.Seat, action, t, t, t));
    m_offer.g_bActionSent = true;
    return true;
}

bool ClaimRequests::SendHu()
{
    // Hu writes no slot, checks nothing and leaves g_bActionSent as it is.
    send(ClaimCommand(m_state.custom[POS_OWN].Seat, ACT_HU));
    return true;
}

bool ClaimRequests::SendPass()
{
    // Once any answer to the offer is marked sent, a pass returns false without sending.
    if (m_state.g_bActionSent)
        return false;
    send(ClaimCommand(m_state.custom[POS_OWN].Seat, ACT_PASS));
    m_offer.g_bActionSent = true;
    return true;
}

bool ClaimRequests::SendBaoJiao()
{
    // Set before the send: the session puts the 报叫 mark on this very frame.
    m_offer.g_bBaoJiao = true;
    send(ClaimCommand(m_state.custom[POS_OWN].Seat, ACT_BAOJIAO));
    m_offer.g_bActionSent = true;
    return true;
}

bool ClaimRequests::SendDiscard(int slot)
{
    const CustomInfo& own = m_seats.custom[POS_OWN];
    const int last = own.HandStart + own.HandCount - 1;
    // With HandStart 3 and HandCount 14, slots 3..16 pass and slot 16 goes out as the drawn tile.
    // A HandCount of 0 rejects every slot.
    if (!slotValid(slot) || slot < own.HandStart || slot > last) {
        debuglog::line(QStringLiteral("discard: slot %1 outside the concealed hand, not sent").arg(slot));
        return false;
    }
    send(DiscardCommand(own.Seat, own.Pai[slot].Code, slot == last));
    return true;
}
