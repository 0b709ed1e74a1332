/*
 * Turns a server-confirmed claim into scene changes. ShowAction sets the meld sizes, maps the seat
 * bit to a table position and shows the bubble for another seat. layOut then sends the claim to
 * the chi/peng, kong, 开杠 or hu layout through one MeldContext. A MeldFault from any layout is
 * caught there, and the side hands are restacked afterwards in every case.
 */
#include "claims/ShowAction.h"

#include "claims/KaiGang.h"
#include "claims/MeldContext.h"
#include "claims/SeatMelds.h"
#include "platform/DebugLog.h"

ClaimDisplay::ClaimDisplay(const TableState& state, HandRecords records, TileScene& scene, Services& services,
    SoundPlayer& sound, TableBoards& boards)
    : m_ctx {state, records.seats, records.seating, records.inPlay, records.tiles, scene,
             services.clock, services.random, sound, services.hall, {}}
    , m_boards(boards)
{
}

void ClaimDisplay::ShowAction(std::int16_t action, std::uint8_t seat, const ClaimTiles& tiles, std::int16_t& byte22)
{
    meld::setMeldSizes(m_ctx.state, m_ctx.inPlay);
    const int position = hand::positionOfSeatBit(m_ctx.state, seat, "claim");
    // A seat bit with no position shows nothing.
    if (position < 0)
        return;
    if (position != POS_OWN)
        m_bubble.Show(m_ctx, position, action, tiles);
    // byte22 goes in by value, so the caller's variable is never written.
    layOut(position, action, tiles, byte22);
    repairSideStacking();
}

void ClaimDisplay::layOut(int position, std::int16_t action, const ClaimTiles& tiles, std::int16_t byte22)
{
    MeldContext ctx {m_ctx, m_boards, position, tiles, byte22};
    try {
        switch (action) {
        case ACT_CHI:
        case ACT_PENG: seatmeld::LayChiPeng(ctx, action); break;
        case ACT_MINGGANG:
        case ACT_ANGANG: seatmeld::LayKong(ctx, action); break;
        case ACT_KAIGANG: kaigang::LayKaiGang(ctx); break;
        case ACT_HU: m_hu.LayHu(ctx); break;
        default: break;
        }
    } catch (const MeldFault& fault) {
        // A dropped claim leaves no winner position behind.
        m_ctx.tiles.g_iWinnerPos = -1;
        debuglog::line(QStringLiteral("claim %1 of position %2 dropped: %3")
                           .arg(action)
                           .arg(position)
                           .arg(QString::fromUtf8(fault.what())));
    }
}

void ClaimDisplay::repairSideStacking()
{
    // Left-hand tiles are brought forward in slot order, so later slots cover earlier ones.
    // Right-hand tiles are sent back in order, which leaves earlier slots in front. The loop stops
    // at the first slot outside the record and skips values that are not images.
    for (int p : {POS_LEFT, POS_RIGHT}) {
        const CustomInfo& c = m_ctx.state.custom[static_cast<std::size_t>(p)];
        for (int k = c.HandStart; k < c.HandStart + c.HandCount; ++k) {
            if (k < 0 || k >= SEAT_SLOTS)
                break;
            const int img = c.Pai[static_cast<std::size_t>(k)].Img;
            if (!m_ctx.scene.isImage(img))
                continue;
            if (p == POS_LEFT)
                m_ctx.scene.bringToFront(img);
            else
                m_ctx.scene.sendToBack(img);
        }
    }
}

void ClaimDisplay::ShowReadyHandMark(int position)
{
    // Only positions from own to right get the mark.
    if (position < POS_OWN || position > POS_RIGHT)
        return;
    constexpr SceneControlId mark = SceneControlId::imgTing;
    m_ctx.scene.setControlVisible(mark, position, true);
    m_ctx.scene.raiseControl(mark, position);
}
