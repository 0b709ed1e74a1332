/*
 * Stores the server's per-position hu details and hand results, and acts once four frames of the
 * same command have arrived. Each handler decodes its frame through handframes, maps the seat to a
 * position, writes that position's row of the hu tables or totals, then counts the frame with
 * countResultFrame. The count lives in g_iResultFrames, together with the group's command and the
 * bits of the positions already seen. A completed hu-detail group shows the hu notice and copies
 * the current items into the next log row. A completed hand-result group where no position won
 * runs the drawn-hand close.
 */
#include "net/commands/HandResultCommands.h"

#include "common/Texts.h"
#include "common/PictureResources.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"

namespace {
constexpr int kGroupFrames = 4;
constexpr int kItemAmount = 1;   // HU_ITEM_AMOUNT, column of id 2
constexpr int kItemAmount2 = 5;  // HU_ITEM_AMOUNT2, column of id 6
constexpr int kScoreLists = 8;
constexpr int kFirstDrawnList = 4;
// The continue countdown after a hand, in seconds.
constexpr int kReadySeconds = 15;
// Number of portraits in the face table; drawnHand accepts portrait indices 0 to kFaceCount - 1
// only.
constexpr int kFaceCount = static_cast<int>(std::tuple_size_v<decltype(PictureResources::g_sResFace)>);


// An item sent as 1 (receives) or 0 (pays) takes the amount with that sign.
void applyAmount(std::int32_t& item, std::int32_t amount)
{
    // Any other sent value is kept as it is: with amount 40, 1 becomes 40, 0 becomes -40 and 2
    // stays 2.
    if (item == 1)
        item = amount;
    else if (item == 0)
        item = -amount;
}
}

bool HandResultCommands::countResultFrame(int cmd, int position)
{
    std::int16_t& frames = m_huTables.g_iResultFrames;
    const auto bit = static_cast<std::uint8_t>(1u << position);
    // A count outside 1..3 is left over from a finished or broken group, so counting restarts at
    // 0.
    if (frames <= 0 || frames >= kGroupFrames) {
        frames = 0;
    } else if (cmd != m_resultGroupCmd || (m_resultGroupSeen & bit) != 0) {
        // Another command, or a position seen twice, means a frame of the old group went missing.
        // For example, positions 0 and 2 are counted and then 2 comes again: a cut after 2 frames
        // is logged, and the repeated frame opens the new group as its first.
        debuglog::line(QStringLiteral("result group of command %1 cut short after %2 frames")
                           .arg(m_resultGroupCmd).arg(frames));
        frames = 0;
    }
    if (frames == 0) {
        m_resultGroupCmd = cmd;
        m_resultGroupSeen = 0;
    }
    m_resultGroupSeen |= bit;
    ++frames;
    if (frames < kGroupFrames)
        return false;
    // The fourth distinct position completes the group; both counters reset so the next frame
    // opens a fresh group.
    frames = 0;
    m_resultGroupSeen = 0;
    return true;
}

void HandResultCommands::OnHuDetail(const CmdRec& info, const Frame& frame)
{
    const handframes::HuDetail d = handframes::ReadHuDetail(info, frame);
    const int p = positionOf(d.seat);
    const TableState& t = m_table;
    const auto row = static_cast<std::size_t>(p);

    // Item ids start at 1, so id 2 lands in column 1 (kItemAmount) and id 6 in column 5.
    auto& items = m_huTables.g_iCurHuItem[row];
    for (const handframes::HuItem& item : d.items)
        if (item.known)
            items[item.id - 1u] = item.value;
    // Applied after the sent items, so the two amount columns end up holding signed amounts
    // instead of the 1/0 flags.
    applyAmount(items[kItemAmount], d.amount2);
    applyAmount(items[kItemAmount2], d.amount6);

    m_huTables.g_lUnitGold = d.unitGold;
    for (std::size_t k = 0; k < 4; ++k) {
        m_huTables.g_iHuTypeFlag[row][k] = d.huType[k];
        m_huTables.g_lJiaoTypeFlag[row][k] = d.jiaoType[k];
    }
    m_huTables.check_Pig[row] = {d.pig, d.notReady};
    m_huTables.g_iSeatBaoJiao[row] = d.baoJiao;
    m_huTables.g_iGuiCount[row] = d.gui;
    m_huTables.g_iChaJiao[row] = {d.chaJiaoSide, d.chaJiaoAmount};
    m_huTables.g_dHandUnits[row] = d.units;

    // The rows above are written for every frame; the notice and the log wait for the whole group.
    if (!countResultFrame(CMD_HU_DETAIL, p))
        return;
    m_sub.results.ShowHuNotice();
    // g_vHuLogCount is the next free row; a count outside 0..kHuLogRows-1 keeps the notice but
    // skips the log.
    if (t.g_vHuLogCount < 0 || t.g_vHuLogCount >= TableState::kHuLogRows) {
        debuglog::line(QStringLiteral("hu event %1 not logged: the log is full").arg(t.g_vHuLogCount + 1));
        return;
    }
    // One snapshot of every position's current items per completed group, in arrival order.
    m_huTables.g_iHuItemLog[static_cast<std::size_t>(t.g_vHuLogCount)] = t.g_iCurHuItem;
    ++m_huTables.g_vHuLogCount;
}

void HandResultCommands::OnHandResult(const CmdRec& info, const Frame& frame)
{
    const handframes::HandResult r = handframes::ReadHandResult(info, frame);
    const int p = positionOf(r.seat);
    const TableState& t = m_table;
    const auto row = static_cast<std::size_t>(p);

    m_totals.g_yCapped[row] = r.capped ? 1 : 0;
    // A fee percent of 0 keeps the value already held.
    if (r.feePercent != 0)
        m_totals.g_iFeePercent = r.feePercent;
    m_seats.g_UserInfo[row].LevelTitle = r.levelTitle;
    m_sub.window.SetLevelTitle(p, r.levelTitle);
    m_play.g_bHandInPlay = false;
    // A hand whose start this client did not see (a late join, a reconnection)
    // is still a hand of the table: its record is saved under 1, not 0.
    if (t.juNum < 1)
        m_seating.juNum = 1;
    m_sub.results.ClearScoreList(p);
    m_seats.custom[row].HandWin = r.handWin;
    m_totals.g_lSubTotal[row] = r.subTotal;

    // Only the frame completing the group checks for a draw, after all four positions' HandWin are
    // written; the hand is drawn when every HandWin is 0.
    if (countResultFrame(CMD_HAND_RESULT, p)) {
        bool drawn = true;
        for (const CustomInfo& c : t.custom)
            drawn = drawn && c.HandWin == 0;
        if (drawn)
            drawnHand();
    }
    // Written only when the frame carries a fee text, so an earlier text otherwise stays.
    if (r.hasFeeText)
        m_totals.g_sFeeText = r.feeText;
    m_sub.video.QuitVideo();
}

void HandResultCommands::drawnHand()
{
    const TableState& t = m_table;
    for (int q = 0; q < 4; ++q) {
        const ScoreHead& head = t.g_ScoreHead[static_cast<std::size_t>(q)];
        bool ok = false;
        // PicIndex holds a number as text; a value that does not parse or lies outside the face
        // table is logged and that portrait left as it was.
        const int face = head.PicIndex.trimmed().toInt(&ok);
        if (ok && face >= 0 && face < kFaceCount)
            m_sub.results.ShowScorePortrait(q, face);
        else
            debuglog::line(QStringLiteral("portrait index %1 of position %2 ignored").arg(head.PicIndex).arg(q));
        m_sub.results.SetScoreName(q, head.NickName);
    }
    // With the props plug-in running, the end of hand is left to it: only the drawn flag is set,
    // and the session's hand is not ended here.
    if (t.g_iPropState > 0) {
        m_hand.g_bDrawnHand = true;
        m_sub.props.ErasePropResults();
        m_sub.props.InitShowEnd();
        return;
    }
    TableWindow& view = m_sub.window;
    m_session.EndHand();
    // Only score lists 4 to 7 are cleared here.
    for (int list = kFirstDrawnList; list < kScoreLists; ++list)
        m_sub.results.ClearScoreList(list);
    if (m_sub.window.MainWindowState() != TableWindow::WindowState::Minimized)
        m_sub.results.ShowScoreBoard();
    view.ClearSysmsg(0);
    view.AddSysmsg(0, QString::fromUtf8(texts::hand::kPressContinue));
    m_seating.g_bAnNiuDown[2] = false;
    m_session.MarkTableToClear();
    view.ClearSysmsg(1);
    view.AddSysmsg(1, QString::fromUtf8(texts::hand::kStartsSoon));
    // Watchers get no ready countdown.
    if (!t.g_bWatchMode)
        m_session.StartReadyCountdown(kReadySeconds);
    // Frames held back are released last, after the table is marked to clear and the countdown is
    // started.
    m_session.ReleaseHeldFrames();
}
