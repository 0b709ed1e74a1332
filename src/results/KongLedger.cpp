/*
 * Keeps the ledger of kongs for the hand in play inside HandTallies. Record appends an entry at
 * g_iGangCount, and Last finds the newest entry. MarkWinners writes the winners' seats of a hu
 * into that newest entry. TransferOnFirstDiscard moves the entry's money to a winner once the
 * maker's state holds the first-discard value.
 */
#include "results/KongLedger.h"

#include "platform/DebugLog.h"

namespace kongledger {

namespace {
// The maker's state right after the kong and after his first discard since.
constexpr std::int16_t kRecorded = 1;
constexpr std::int16_t kFirstDiscard = 2;

bool position(int p)
{
    return p >= 0 && p < 4;
}
}  // namespace

bool Record(HandTallies& t, int maker, std::int16_t kind, std::int16_t tile, int from,
    const std::array<std::int16_t, 4>& isHu)
{
    // An invalid maker or a full ledger is logged and writes nothing, and the count does not
    // advance.
    if (!position(maker) || t.g_iGangCount < 0 || t.g_iGangCount >= HandTallies::kKongLedgerRows) {
        debuglog::line(QStringLiteral("kong of position %1 not recorded: ledger at %2").arg(maker).arg(t.g_iGangCount));
        return false;
    }
    const auto e = static_cast<std::size_t>(t.g_iGangCount);
    t.g_vGangKind[e] = kind;
    t.g_iGangTile[e].fill(0);
    t.g_iGangState[e].fill(0);
    t.g_iGangTile[e][static_cast<std::size_t>(maker)] = tile;
    // Only an exposed kong keeps who discarded the tile; every other kind stores 0.
    t.g_iGangFrom[e] = kind == KONG_DIANGANG && position(from) ? static_cast<std::int16_t>(from) : 0;
    for (std::size_t p = 0; p < 4; ++p)
        t.g_iGangTile[e][kWonSlot + p] = isHu[p] == 1 ? 1 : 0;
    t.g_iGangState[e][static_cast<std::size_t>(maker)] = kRecorded;
    ++t.g_iGangCount;
    return true;
}

int Last(const HandTallies& t)
{
    if (t.g_iGangCount <= 0 || t.g_iGangCount > HandTallies::kKongLedgerRows)
        return -1;
    return t.g_iGangCount - 1;
}

void MarkWinners(HandTallies& t, const std::array<std::uint8_t, 3>& huSeat)
{
    const int last = Last(t);
    if (last < 0)
        return;
    for (std::size_t k = 0; k < huSeat.size(); ++k)
        if (huSeat[k] > 0)
            t.g_iGangState[static_cast<std::size_t>(last)][kWinnerSlot + k] = huSeat[k];
}

bool TransferOnFirstDiscard(HandTallies& t, int discarder, int winner)
{
    const int last = Last(t);
    if (last < 0 || !position(discarder) || !position(winner))
        return false;
    auto& state = t.g_iGangState[static_cast<std::size_t>(last)];
    if (state[static_cast<std::size_t>(discarder)] != kFirstDiscard)
        return false;
    // The winner is stored as winner + 1 so that 0 still means no receiver. Setting the maker's
    // state to KONG_TRANSFERRED makes a second hu on the same kong fail the check above.
    state[kReceiverSlot] = static_cast<std::int16_t>(winner + 1);
    state[static_cast<std::size_t>(discarder)] = KONG_TRANSFERRED;
    return true;
}

}  // namespace kongledger
