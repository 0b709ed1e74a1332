/*
 * Handles a player leaving the table, the server aborting the game, and the players-left end of
 * the game with its leave notice. OnPlayerLeft clears the shuffle state, removes any position
 * holding the named account and re-arms the ready countdown. OnGameAbort and other callers of
 * ShowOtherExit tear the whole table down, close the connection and show the notice. The notice's
 * buttons then either go back to the hall or keep the table window open.
 */
#include "net/commands/PlayersLeaving.h"

#include "common/Texts.h"
#include "common/GeneralHelpers.h"
#include "common/Gbk.h"
#include "net/commands/LeaveFrames.h"
#include "net/commands/PlayerBlock.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"

namespace {
const QString kPlugInFile = QStringLiteral("vizeze.xml");
// The ready countdown after a player left: the server asks for the short one
// with header byte 11 = 1; with the boss key up it runs out at once.
constexpr int kShortReadyCountdown = 10;
constexpr int kReadyCountdown = 15;
constexpr int kBossKeyCountdown = 1;
// The leave notice follows the boards after this pause, so they are seen first.
constexpr float kBoardsPauseSeconds = 2.0f;

// Turns seconds since midnight into H:M:S without zero padding: 3725.9 gives 1:2:5.
QString timeOfDay(double seconds)
{
    const int s = static_cast<int>(seconds);
    return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60).arg(s % 60);
}
}

void PlayersLeaving::OnPlayerLeft(const CmdRec&, const Frame& frame)
{
    const TableState& t = m_table;
    m_sub.window.CloseShufflePanel();
    m_seating.g_bShuffleAsked = false;
    m_seating.g_bShuffleShown = false;
    m_sub.window.HideShuffleWeb();

    const leaveframes::PlayerLeft left = leaveframes::ReadPlayerLeft(frame);
    // An empty or blank name is nobody's, least of all the own seat's.
    const bool named = !left.name.trimmed().isEmpty();
    // A frame naming the own account ends the program at once, before any seat is touched.
    if (named && left.name == t.custom[0].Account) {
        debuglog::line(QStringLiteral("player-left frame names the own account %1: the program ends").arg(left.name));
        m_svc.exit.endNow(0);
        return;
    }
    // Only positions 1..3 are compared, and every matching position is removed, so duplicate
    // accounts are all cleared.
    for (int k = 1; k <= 3 && named; ++k) {
        if (t.custom[static_cast<size_t>(k)].Account == left.name)
            RemovePlayer(k);
    }
    ReinitPlugInOnce();
    // Clears the seat bit of every position, position 0 included.
    for (CustomInfo& c : m_seats.custom)
        c.Seat = 0;
    for (int n = 1; n <= 3 && named; ++n) {
        if (m_sub.video.VideoChannelUser(n) == left.name)
            m_sub.video.DisconnectVideoUser(n);
    }
    // Only a table already armed for the ready step ends its hand and restarts the countdown, and
    // watchers get no countdown; the flag is set again below in either case.
    if (t.g_bReadyArmed) {
        m_seating.g_bReadyArmed = false;
        m_seating.g_bAnNiuDown[2] = false;
        m_session.EndHand();
        m_session.MarkTableToClear();
        if (!t.g_bWatchMode) {
            // The boss key wins over the server's short request: 1, else 10 with the short flag,
            // else 15.
            m_session.StartReadyCountdown(static_cast<std::int16_t>(
                t.g_bBossKey ? kBossKeyCountdown : (left.shortCountdown ? kShortReadyCountdown : kReadyCountdown)));
        }
    }
    m_seating.g_bReadyArmed = true;
    m_session.StartKeepAlive();
    if (t.g_bWatchMode) {
        m_svc.boxes.show(QString(), QString::fromUtf8(texts::players::kWatchEnded), BoxButtons::Ok);
        m_svc.exit.endNow(0);
    }
}

void PlayersLeaving::RemovePlayer(int k)
{
    const TableState& t = m_table;
    const auto ki = static_cast<size_t>(k);
    m_session.MarkTableToClear();
    // The seated-others count stops at zero.
    if (t.g_iOthersSeated > 0)
        --m_seating.g_iOthersSeated;
    m_sub.window.SetReadyMark(k, false);
    m_sub.window.ShowPortrait(k, -1);
    m_sub.window.SetSeatLabels(k, QString(), QString(), QString());
    m_sub.window.ClearSysmsg(0);
    // The nickname is read here, before ClearUserInfo below empties the record.
    m_sub.window.AddSysmsg(0, t.g_UserInfo[ki].NickName + QString::fromUtf8(texts::players::kLeftTheGame)
            + timeOfDay(m_svc.clock.secondsSinceMidnight()));
    m_sub.window.ClearSysmsg(1);
    m_seats.custom[ki].Account.clear();
    ClearUserInfo(m_seats.g_UserInfo[ki]);
    // With wealth multiples on, this seat's multiple is zeroed before the minimum over the seats
    // is recomputed and shown.
    if (t.isWealthMutiple != 0) {
        m_seating.g_lSeatWealthMultiple[ki] = 0;
        m_sub.window.ShowWealth(QString::number(MinWealthMultiple(t.g_lSeatWealthMultiple)));
        m_sub.window.ShowWealth(m_sub.window.WealthCaption());
    } else {
        m_sub.window.HideWealth();
    }
    m_sub.video.ClosePlayerVideo(k);
    if (t.g_iPropState > 0)
        m_sub.props.ClearUser(k);
}

// Once per hand: the plug-in gets the portraits back and starts afresh.
void PlayersLeaving::ReinitPlugInOnce()
{
    const TableState& t = m_table;
    // Runs only with the plug-in loaded, a hand started and the reset flag armed; clearing the
    // flag makes later calls skip the reset until it is armed again.
    if (t.g_iPropState <= 0 || t.g_iHandStarted == 0 || !t.g_bPropResetArmed)
        return;
    m_seating.g_bPropResetArmed = false;
    for (int k = 1; k <= 3; ++k) {
        m_sub.props.RecStateVideo(false, k);
        m_sub.window.SetPortraitShown(k, true);
    }
    m_sub.props.Ainit(kPlugInFile);
}

void PlayersLeaving::OnGameAbort(const CmdRec&, const Frame& frame)
{
    QString text = leaveframes::ReadGameAbort(frame).text;
    if (text.isEmpty())
        text = QString::fromUtf8(texts::players::kGameAborted);
    m_sub.window.SetLeaveNoticeText(text);
    m_session.LeaveTable();
    ShowOtherExit();
}

void PlayersLeaving::ShowOtherExit()
{
    m_session.StopReadyCountdown();
    m_session.StopLinkWatch();
    m_session.EndHand();
    m_seating.g_bGameOver = true;
    m_session.MarkTableToClear();
    // Positions 1..3 are emptied; the own position 0 keeps its records.
    for (int i = 1; i <= 3; ++i) {
        m_sub.window.SetReadyMark(i, false);
        m_sub.window.ShowPortrait(i, -1);
        m_sub.window.ClearSysmsg(0);
        m_seats.custom[static_cast<size_t>(i)].Account.clear();
        ClearUserInfo(m_seats.g_UserInfo[static_cast<size_t>(i)]);
    }
    m_session.CloseConnection();
    // The boards are skipped while the main window is minimized, but the pause still runs.
    if (m_sub.window.MainWindowState() != TableWindow::WindowState::Minimized)
        m_sub.results.ShowBoards();
    SleepSeconds(m_svc.clock, kBoardsPauseSeconds);
    // The net rings are reset and the seated count zeroed only after the pause, just before the
    // notice appears.
    m_session.ResetNetRings();
    m_seating.g_iOthersSeated = 0;
    m_sub.window.ShowLeaveNotice();
    m_seating.g_bTablePlaying = false;
}

void PlayersLeaving::LeaveNoticeOk()
{
    // Both notice buttons do nothing while a hand is still in progress.
    if (m_session.InHand())
        return;
    m_session.ReturnToIdle();
    m_sub.window.UnloadLeaveNotice();
    BackToHall();
}

void PlayersLeaving::LeaveNoticeCancel()
{
    if (m_session.InHand())
        return;
    // Cancel keeps the table window: it sets game over and restores the main window instead of
    // going back to the hall.
    m_seating.g_bGameOver = true;
    m_sub.window.RestoreMainWindow();
    m_sub.window.UnloadLeaveNotice();
}

void PlayersLeaving::BackToHall()
{
    if (!m_session.HallExists()) {
        m_svc.exit.endNow(0);
        return;
    }
    m_sub.window.MinimizeMain();
    m_session.RestoreHall();
}
