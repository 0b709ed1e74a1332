/*
 * Carries out the own seat's discard, both toward the server and on the board. Discard and
 * DiscardDrawn first call sendDiscard. It checks that a drawn tile is held and that the slot holds
 * a concealed tile, then clears g_bMyDiscard and sends the pass followed by the discard command.
 * Only when it succeeds does anything move. ShowPlayedDiscard takes the same board path without
 * sending anything. showInMiddle switches the own tile size to the discard size and back again, so
 * hand placement after it uses the hand size.
 */
#include "claims/OwnDiscard.h"

#include "common/GeneralHelpers.h"
#include "common/TileHelpers.h"
#include "platform/DebugLog.h"

#include <array>
#include <utility>

namespace {

// Unscaled pixel sizes that setOwnTileSize multiplies by the table scale; at a scale of 1.5, for
// example, a hand tile becomes 72 by 117.
constexpr int kHandTileWidth = 48;
constexpr int kHandTileHeight = 78;
constexpr int kDiscardTileWidth = 36;
constexpr int kDiscardTileHeight = 50;

// Only converts the index for std::array; it does no range check of its own.
std::size_t at(int slot)
{
    return static_cast<std::size_t>(slot);
}

void setOwnTileSize(const TableState& state, HandInPlay& inPlay, int width, int height)
{
    inPlay.g_iTileWidth[POS_OWN] = static_cast<std::int16_t>(RoundHalfEven(width * static_cast<double>(state.g_fScaleX)));
    inPlay.g_iTileHeight[POS_OWN] = static_cast<std::int16_t>(RoundHalfEven(height * static_cast<double>(state.g_fScaleY)));
}

}  // namespace

void SetOwnHandTileSize(const TableState& state, HandInPlay& inPlay)
{
    setOwnTileSize(state, inPlay, kHandTileWidth, kHandTileHeight);
}

void SetOwnDiscardTileSize(const TableState& state, HandInPlay& inPlay)
{
    setOwnTileSize(state, inPlay, kDiscardTileWidth, kDiscardTileHeight);
}

// Exchange sort on the codes alone: each Img stays in its slot, so no image moves and only faces
// are repainted. A count that is not positive, or a range running past SEAT_SLOTS, changes
// nothing.
void SortAndShowOwnHand(const TableState& state, SeatRecords& seats, TileBoard& board, int n)
{
    CustomInfo& own = seats.custom[POS_OWN];
    const int first = own.HandStart;
    if (n <= 0 || first < 0 || first + n > SEAT_SLOTS)
        return;
    auto& pai = own.Pai;
    // The codes as they were before sorting, so the repaint can skip slots whose code stayed the
    // same.
    std::array<std::int16_t, SEAT_SLOTS> before {};
    for (int s = first; s < first + n; ++s)
        before[at(s)] = pai[at(s)].Code;
    for (int s = first; s < first + n - 1; ++s) {
        for (int t = s + 1; t < first + n; ++t) {
            if (SortsAfter(pai[at(s)].Code, pai[at(t)].Code))
                std::swap(pai[at(s)].Code, pai[at(t)].Code);
        }
    }
    // Once the hand is dealt an unchanged face is already right.
    const bool onlyChanged = state.g_iWildTile > 0;
    for (int s = first; s < first + n; ++s) {
        const PaiInfo& slot = pai[at(s)];
        if (onlyChanged && slot.Code == before[at(s)])
            continue;
        const int picture = TilePicture(VIEW_OWN_HAND, slot.Code);
        // A code with no picture leaves that face as it was.
        if (picture >= 0)
            board.showFace(slot.Img, picture);
    }
}

OwnDiscard::OwnDiscard(const TableState& state, OwnPlayRecords records, CommandSender& sender, TileBoard& board)
    : m_state(state)
    , m_records(records)
    , m_sender(sender)
    , m_board(board)
    , m_requests(state, records.seats, records.offer, sender)
{
}

bool OwnDiscard::HoldsDrawnTile(const CustomInfo& own)
{
    // A hand holding its drawn tile has 3m + 2 tiles, so 14 and 2 pass and 13 fails. For 1, -1 % 3
    // is -1 in C++, which fails, and 0 is excluded by the first test.
    return own.HandCount > 0 && (own.HandCount - 2) % 3 == 0;
}

bool OwnDiscard::sendDiscard(int slot)
{
    CustomInfo& own = m_records.seats.custom[POS_OWN];
    const int last = own.HandStart + own.HandCount - 1;
    if (!HoldsDrawnTile(own))
        return false;
    if (own.HandStart < 0 || last >= SEAT_SLOTS || slot < own.HandStart || slot > last) {
        debuglog::line(QStringLiteral("own discard: slot %1 outside the concealed hand").arg(slot));
        return false;
    }
    const PaiInfo tile = own.Pai[at(slot)];
    if (!IsTileCode(tile.Code)) {
        debuglog::line(QStringLiteral("own discard: slot %1 holds no tile (%2)").arg(slot).arg(tile.Code));
        return false;
    }

    // The flag is cleared and the pass sent only after every check has passed, so a refused slot
    // leaves the offer state untouched.
    m_records.offer.g_bMyDiscard = false;
    // The pass always leaves before the discard.
    m_requests.SendPass();
    // slot == last marks the drawn tile, which sits in the last concealed slot.
    m_sender.SendCommand(DiscardCommand(own.Seat, tile.Code, slot == last));
    return true;
}

bool OwnDiscard::Discard(int slot)
{
    if (!sendDiscard(slot))
        return false;
    layOut(slot);
    return true;
}

bool OwnDiscard::DiscardDrawn()
{
    CustomInfo& own = m_records.seats.custom[POS_OWN];
    // With HandStart 0 and HandCount 14, for example, the drawn tile is slot 13.
    const int drawn = own.HandStart + own.HandCount - 1;
    if (!sendDiscard(drawn))
        return false;
    showInMiddle(own.Pai[at(drawn)], true);
    // Decremented only after showInMiddle has used the drawn slot; the slot record itself stays
    // where it is.
    own.HandCount = static_cast<std::int16_t>(own.HandCount - 1);
    return true;
}

bool OwnDiscard::ShowPlayedDiscard(std::int16_t tile)
{
    CustomInfo& own = m_records.seats.custom[POS_OWN];
    if (!HoldsDrawnTile(own))
        return false;
    const int last = own.HandStart + own.HandCount - 1;
    int slot = -1;
    if (own.HandStart >= 0 && last < SEAT_SLOTS) {
        // The last slot is tried first, so when the drawn tile matches, it is the one that leaves
        // rather than an equal tile further left.
        if (own.Pai[at(last)].Code == tile)
            slot = last;
        for (int k = own.HandStart; slot < 0 && k < last; ++k) {
            if (own.Pai[at(k)].Code == tile)
                slot = k;
        }
    }
    if (slot < 0 || !IsTileCode(tile)) {
        // Whatever image the last discard named (a kong's tile, say) is not
        // this discard and must not be filed as it.
        m_records.inPlay.g_iLastDiscardImg = -1;
        debuglog::line(QStringLiteral("own discard by the server: tile %1 not in the own hand").arg(tile));
        return false;
    }
    // Nothing is sent here; the owed-discard flag is only cleared and the tile laid out.
    m_records.offer.g_bMyDiscard = false;
    layOut(slot);
    return true;
}

void OwnDiscard::showInMiddle(const PaiInfo& tile, bool exactCentre)
{
    m_records.inPlay.g_iLastDiscardImg = tile.Img;
    // The kept mark belonged to the image this one replaces.
    m_records.inPlay.g_bKeepLastDiscard = false;
    m_records.tiles.g_yDiscarderPos = POS_OWN;

    // Width and height are read after the switch to the discard size; the hand size is restored at
    // the end for later hand placement.
    SetOwnDiscardTileSize(m_state, m_records.inPlay);
    const int width = m_state.g_iTileWidth[POS_OWN];
    const int height = m_state.g_iTileHeight[POS_OWN];
    m_board.showFace(tile.Img, TilePicture(VIEW_BOTTOM, tile.Code));
    // A played tile is centred by the size it had in the hand, so it lies
    // half the size difference up and left of the centre; the time-out's
    // drawn tile is centred by its own size.
    const BoardTile inHand = m_board.tile(tile.Img);
    const double centredWidth = exactCentre ? width : inHand.width;
    const double centredHeight = exactCentre ? height : inHand.height;
    // At scale 1 on an 800 by 600 table, a played tile centred by its 48 by 78 hand size goes to
    // (376, 261). That is 6 and 14 pixels up and left of the exact centre (382, 275) used for a 36
    // by 50 discard.
    m_board.place(tile.Img, (m_board.tableWidth() - centredWidth) / 2.0,
        (m_board.tableHeight() - centredHeight) / 2.0, width, height);
    m_board.sendToBack(tile.Img);
    SetOwnHandTileSize(m_state, m_records.inPlay);
}

void OwnDiscard::layOut(int slot)
{
    CustomInfo& own = m_records.seats.custom[POS_OWN];
    const int last = own.HandStart + own.HandCount - 1;
    // The tile is shown before the loop below overwrites its slot record.
    showInMiddle(own.Pai[at(slot)], false);

    // The tiles right of it close up; the last slot keeps a stale copy that
    // falls outside the shortened hand.
    const int width = m_state.g_iTileWidth[POS_OWN];
    for (int i = slot; i < last; ++i) {
        own.Pai[at(i)] = own.Pai[at(i + 1)];
        const int img = own.Pai[at(i)].Img;
        const BoardTile t = m_board.tile(img);
        m_board.place(img, own.HandX + i * width, own.HandY, t.width, t.height);
    }
    // Sorting HandCount - 1 slots before the count drops covers exactly the shortened hand.
    SortAndShowOwnHand(m_state, m_records.seats, m_board, own.HandCount - 1);
    own.HandCount = static_cast<std::int16_t>(own.HandCount - 1);
}
