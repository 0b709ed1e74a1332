/*
 * Turns a table-state notice into table updates. OnTableState reads the frame and dispatches on
 * its kind to round over, players left, table entered or, for any other kind, coins short. Seat
 * sets arrive as bits in n.seat and are complemented against kAllSeats to name the seats
 * concerned. Reads go through the const TableState view, while writes go through the record
 * references, the session and the window, props and results subsystems. The round-over and
 * coins-short paths both clear the score lists and call settle; the leave paths can end the
 * process through the exit service.
 */
#include "net/commands/TableStateCommand.h"

#include "common/Texts.h"

#include "common/GeneralHelpers.h"
#include "common/TileHelpers.h"
#include "net/commands/PlayersLeaving.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"

#include <QUrl>

#include <limits>

namespace {
// The four seat bits all set. Subtracting a notice's seat bits leaves the other seats, e.g. 15 -
// 13 gives 2.
constexpr std::uint8_t kAllSeats = 15;
// Score lists cleared at each round end, indexes 0 to 7.
constexpr int kScoreLists = 8;
// Wealth label font sizes: below 100 the larger one; one point less on a small screen.
constexpr int kWealthBigFont = 16;
constexpr int kWealthSmallFont = 12;
constexpr int kWealthFontThreshold = 100;


// Hours:minutes:seconds with no zero padding and the fraction dropped: 3725.4 gives "1:2:5".
QString timeOfDay(double secondsSinceMidnight)
{
    const int s = static_cast<int>(secondsSinceMidnight);
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60).arg(s % 60);
}
}

void TableStateCommand::OnTableState(const CmdRec& info, const Frame& frame)
{
    const handframes::TableStateNotice n = handframes::ReadTableState(info, frame);
    switch (n.kind) {
    case TABLE_ROUND_OVER: roundOver(n); break;
    case TABLE_PLAYERS_LEFT: playersLeft(n); break;
    case TABLE_ENTERED: tableEntered(n); break;
    // Any kind not named above is handled as coins short.
    default: coinsShort(n); break;
    }
}

void TableStateCommand::settle()
{
    // Only a plug-in that is there holds the result back: a flag left from a
    // hand without it would have a plug-in started later replay that hand.
    if (m_table.g_iPropState > 0) {
        m_hand.g_bAwaitPropScore = true;
        m_play.g_iPropPhase = 1;
        m_sub.props.ErasePropResults();
        m_sub.props.InitShowEnd();
        return;
    }
    // With no plug-in, the settle log is built before the round score is shown, and the session is
    // told once the summary is up.
    m_sub.results.BuildSettleLog();
    m_sub.results.ShowRoundScore();
    m_session.RoundSummaryShown();
}

void TableStateCommand::roundOver(const handframes::TableStateNotice& n)
{
    m_session.HoldFramesForRoundEnd();
    m_sub.results.HideXiaYu();
    for (int list = 0; list < kScoreLists; ++list)
        m_sub.results.ClearScoreList(list);
    settle();

    // The shuffle and countdown steps run only while the table is armed by a table-entered notice.
    // The flag is cleared at once, so a second round-over skips them.
    if (m_table.g_bReadyArmed) {
        m_seating.g_bReadyArmed = false;
        m_session.EndHand();
        // Watchers get no countdown or shuffle panel.
        if (!m_table.g_bWatchMode) {
            if (n.value1 == 1)
                m_seating.g_bShuffleOn = true;
            m_sub.window.PlaceCountdown();
            m_sub.window.PlaceShufflePanel();
            m_seating.g_bShuffleAsked = true;
            // A value2 of 1 also opens the shuffle page with the ad URL; in that case the wealth
            // label below is left alone.
            if (n.value2 == 1) {
                m_sub.window.OpenShuffleWithAdPage(m_table.g_sShuffleText[0], m_session.GameAdUrl());
                m_seating.g_bShuffleShown = true;
            }
        }
    }
    // Wealth is shown whenever value2 is not 1, armed or not.
    if (n.value2 != 1)
        showWealth(n.wealth);
}

void TableStateCommand::showWealth(std::uint32_t wealth)
{
    // A zero multiple means the table has none, so the label is hidden and the notice's value is
    // not stored.
    if (m_table.isWealthMutiple == 0) {
        m_sub.window.HideWealth();
        return;
    }
    // A value above 2147483647, e.g. 3000000000, does not fit the signed field. It is logged, and
    // the label keeps showing the multiple already stored.
    if (wealth > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
        debuglog::line(QStringLiteral("wealth multiple %1 ignored").arg(wealth));
    else
        m_seating.isWealthMutiple = static_cast<std::int32_t>(wealth);
    m_sub.window.ShowWealth(QString::number(m_table.isWealthMutiple));
}

void TableStateCommand::playersLeft(const handframes::TableStateNotice& n)
{
    // All four bits set means nobody left, so nothing happens.
    if (n.seat == kAllSeats)
        return;
    const auto left = static_cast<std::uint8_t>(kAllSeats - n.seat);
    const TableState& t = m_table;
    // When the own seat is among those who left, the plug-in is exited, the connection closed and
    // the window unloaded, then the process ends with code 0.
    if ((left & ownSeat()) != 0) {
        if (t.g_iPropState > 0)
            m_sub.props.ExitGameDll(0);
        m_session.CloseConnection();
        m_sub.window.UnloadMainWindow();
        m_svc.exit.endNow(0);
        return;
    }
    m_session.MarkTableToClear();
    QString names = QString::fromUtf8(texts::players::kPlayers);
    // Walks bits 1, 2, 4 and 8. Each leaver adds a nickname and separator, and the seated count
    // drops, never below zero.
    for (std::uint8_t b = 1; b <= 8; b = static_cast<std::uint8_t>(b << 1)) {
        if ((left & b) == 0)
            continue;
        names += t.g_UserInfo[static_cast<std::size_t>(positionOf(b))].NickName + QStringLiteral("、");
        if (t.g_iOthersSeated > 0)
            --m_seating.g_iOthersSeated;
    }
    names.chop(1);
    TableWindow& view = m_sub.window;
    view.AddSysmsg(0, names + QString::fromUtf8(texts::players::kLeftGame) + QLatin1Char(' ')
            + timeOfDay(m_svc.clock.secondsSinceMidnight()));
    view.SetLeaveNoticeText(names + QString::fromUtf8(texts::players::kGameEnded));
    // While the prop phase is 1, the plug-in exit is only flagged for later; otherwise a running
    // plug-in is exited now.
    if (m_table.g_iPropPhase == 1)
        m_play.g_bPropExitPending = true;
    else if (t.g_iPropState > 0)
        m_sub.props.ExitGameDll(0);
    m_session.LeaveTable();
    m_leaving.ShowOtherExit();
    if (t.g_bWatchMode)
        endWatching();
}

void TableStateCommand::tableEntered(const handframes::TableStateNotice& n)
{
    const TableState& t = m_table;
    // The dealer caption is one character of kDealerWinds, picked by BitIndex of the seat bit.
    m_sub.window.SetZhuangCaption(QString::fromUtf8(texts::hand::kDealerWinds).mid(BitIndex(n.seat), 1));
    // Only the first custom record with that seat is marked as dealer (-1).
    for (CustomInfo& c : m_seats.custom) {
        if (c.Seat == n.seat) {
            c.IsZhuang = -1;
            break;
        }
    }
    // A window that is not in its normal state is restored and the hall minimised, except while
    // the boss key hides the table.
    if (m_sub.window.MainWindowState() != TableWindow::WindowState::Normal && !t.g_bBossKey) {
        m_sub.window.RestoreMainWindow();
        MinimizeHall(m_svc, t.g_sHallTitle);
    }
    m_sub.window.CloseShufflePanel();
    m_sub.window.HideShuffleWeb();
    // Arms the table, so the next round-over runs its shuffle and countdown steps.
    m_seating.g_bReadyArmed = true;
}

void TableStateCommand::coinsShort(const handframes::TableStateNotice& n)
{
    const TableState& t = m_table;
    TableWindow& view = m_sub.window;
    m_sub.results.HideXiaYu();
    for (int list = 0; list < kScoreLists; ++list)
        m_sub.results.ClearScoreList(list);
    m_sub.window.CloseShufflePanel();
    // Both shuffle flags are cleared, so the next round-over starts without them.
    m_seating.g_bShuffleAsked = false;
    m_seating.g_bShuffleShown = false;
    settle();
    m_sub.window.HideShuffleWeb();
    m_session.EndHand();

    const auto shortSeats = static_cast<std::uint8_t>(kAllSeats - n.seat);
    QString others;
    QString own;
    // Walks seats 0 to 3 by BitMask. The own seat is left out of the others' names and reported
    // separately below.
    for (int k = 0; k < 4 && shortSeats != 0; ++k) {
        const std::uint8_t b = BitMask(static_cast<std::uint8_t>(k));
        if ((shortSeats & b) != 0 && b != ownSeat())
            others += t.g_UserInfo[static_cast<std::size_t>(positionOf(b))].NickName + QStringLiteral("，");
    }
    // Two other seats give kPlayers followed by "A，B", with the trailing comma chopped.
    if (!others.isEmpty())
        others = QString::fromUtf8(texts::players::kPlayers) + others.chopped(1);
    // The own account follows the others, with a comma only when others come before it.
    if ((shortSeats & ownSeat()) != 0)
        own = (others.isEmpty() ? QString() : QStringLiteral("，")) + t.custom[0].Account;
    view.ClearSysmsg(0);
    view.AddSysmsg(0, others + own + QString::fromUtf8(texts::players::kCoinsShort));
    m_session.StopReadyCountdown();
    if (m_sub.window.MainWindowState() != TableWindow::WindowState::Minimized)
        m_sub.results.CentreScoreBoard();

    // The own seat is short of coins: the game is over. The own bit in value1 picks the
    // change-room text; otherwise the relief text is used.
    if (!own.isEmpty()) {
        m_seating.g_bGameOver = true;
        view.SetLeaveNoticeText(QString::fromUtf8(
            (n.value1 & ownSeat()) != 0 ? texts::players::kChangeRoom : texts::players::kTakeRelief));
        view.ShowLeaveNotice();
        if (m_table.g_iPropPhase == 1)
            m_play.g_bPropExitPending = true;
        else if (t.g_iPropState > 0)
            m_sub.props.ExitGameDll(0);
        m_session.DropConnectionForGood();
        m_session.StopReadyCountdown();
        // Positions 1 to 3 are emptied; position 0 is kept.
        for (int k = 1; k < 4; ++k)
            emptyPosition(k);
        m_session.StopKeepAlive();
        m_session.LeaveTable();
    }
    m_session.StopReadyCountdown();
    m_session.EndHand();
    m_session.MarkTableToClear();
    if (t.g_bWatchMode)
        endWatching();
}

void TableStateCommand::emptyPosition(int k)
{
    const TableState& t = m_table;
    const auto pos = static_cast<std::size_t>(k);
    // The seated count drops, never below zero.
    if (t.g_iOthersSeated > 0)
        --m_seating.g_iOthersSeated;
    m_session.MarkTableToClear();
    m_sub.window.ClearSeatDisplay(k);
    m_sub.window.ClearSysmsg(0);
    m_seats.custom[pos].Account.clear();
    m_seats.g_UserInfo[pos] = UserInfo {};
    if (t.g_iPropState > 0)
        m_sub.props.ClearUser(k);
    // The seat's multiple is zeroed before the minimum over all seats is shown. The font is 16 for
    // a minimum of 50 and 12 for 150, one point less each when g_fScaleX is below 1.
    if (t.isWealthMutiple != 0) {
        m_seating.g_lSeatWealthMultiple[pos] = 0;
        const std::int32_t least = MinWealthMultiple(t.g_lSeatWealthMultiple);
        int font = least < kWealthFontThreshold ? kWealthBigFont : kWealthSmallFont;
        if (t.g_fScaleX < 1.0f)
            --font;
        m_sub.window.ShowWealthMinimum(QString::number(least), font);
    } else {
        m_sub.window.HideWealth();
    }
    m_sub.video.ClearSeatVideo(k);
}

void TableStateCommand::endWatching()
{
    // The modal box runs first, so the process ends only after it is dismissed.
    m_svc.boxes.show(QString(), QString::fromUtf8(texts::players::kWatchEnded), BoxButtons::Ok);
    m_svc.exit.endNow(0);
}
