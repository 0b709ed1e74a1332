#include "net/commands/PlayerInfoCommand.h"

#include "common/Texts.h"
#include "common/GeneralHelpers.h"
#include "common/TileHelpers.h"
#include "net/commands/PlayerBlock.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"


namespace {
constexpr std::uint8_t kSeatOwnPlayer = 15;
constexpr std::uint8_t kSeatNone = 0;
constexpr int kSeatingFrames = 4;
constexpr int kSeatingDone = 5;
constexpr int kTableFull = 3;
// The frame's account field (bytes 168-183) holds this many characters of the
// command line's account; a server may also write it in another case.
constexpr int kAccountChars = 16;

bool isSeatBit(std::uint8_t seat)
{
    return seat == 1 || seat == 2 || seat == 4 || seat == 8;
}

// From a three-digit caption on the wealth label takes its wide place.
constexpr std::int32_t kWideCaption = 100;
}

void PlayerInfoCommand::OnPlayerInfo(const CmdRec& /*info*/, const Frame& frame)
{
    const TableState& t = m_table;
    const PlayerBlockHead head = ReadPlayerBlockHead(frame);
    if (!head.seatValid) {
        debuglog::line(QStringLiteral("player info for seat %1 dropped").arg(head.seat));
        return;
    }

    if (head.propsBlocked || t.g_iPropAllowed != 1) {
        // A plug-in already running is shut down before props go off for the run.
        if (t.g_iPropState > 0)
            m_sub.props.ExitGameDll(0);
        m_switches.g_iPropState = -1;
    }
    else if (t.g_iPropState == 0)
        m_sub.props.InitGameDll();
    m_seating.g_bGameOver = false;

    if (t.g_bWatchMode && !StoreWatchBlock(frame))
        return;

    const int p = ChoosePosition(head);
    if (p < 0) {
        debuglog::line(QStringLiteral("player info of %1 for seat %2 has no position; dropped").arg(head.account).arg(head.seat));
        return;
    }
    CloseShufflePanel();
    if (m_table.g_bSeatingPending)
        ++m_seating.g_iSeatFrameCount;

    if (head.seat == kSeatOwnPlayer) {
        m_seating.g_bAnNiuDown[2] = false;
    } else if (head.seat != kSeatNone) {
        ResetRemotePanels();
        if (head.seat == t.custom[0].Seat) {
            OwnSeatAgain(head);
            CompleteSeating();
            return;
        }
    } else {
        m_seats.custom[static_cast<size_t>(p)].Account = head.account;
        if (++m_seating.g_iOthersSeated == kTableFull) {
            m_sub.window.RestoreMainWindow();
            m_session.MinimizeHall();
            m_sub.window.FocusMainWindow();
        }
    }

    const auto pi = static_cast<size_t>(p);
    m_seats.custom[pi].Account = head.account;
    if (head.ready)
        m_sub.window.SetReadyMark(p, true);
    ParseUserInfo(m_seats.g_UserInfo[pi], frame);
    RegisterWithPlugIn(p);
    ClearTableIfAllReady();
    ShowSeatLabels(p, PortraitIndex(t.g_UserInfo[pi].Face));

    if (t.g_iOthersSeated == kTableFull && !m_session.TableCleared()) {
        ClearForNextHand();
        m_sub.window.ClearSysmsg(0);
        m_sub.window.AddSysmsg(0, QString::fromUtf8(texts::hand::kStartsSoon));
    }
    m_sub.window.SetDiceDoublingLabel(head.diceDoubling);
    ShowWealth(head.wealthMultiple, p, true);
    if (p == 0) {
        m_sub.video.OpenLocalVideo();
        m_sub.video.SwitchLocalVideo();
    }
    CompleteSeating();
}

// Watch mode keeps the first four frames and seats them together at the
// fourth; false while the frame is only kept, or when every row is taken.
bool PlayerInfoCommand::StoreWatchBlock(const Frame& frame)
{
    for (size_t v = 0; v < m_state.g_yWatchBlocks.size(); ++v) {
        if (m_state.g_yWatchBlocks[v][3] != 0)
            continue;
        m_state.g_yWatchBlocks[v] = frame;
        if (v + 1 < m_state.g_yWatchBlocks.size())
            return false;
        SetUserSeats();
        return true;
    }
    debuglog::line(QStringLiteral("watch mode: a fifth player info dropped"));
    return false;
}

void PlayerInfoCommand::CloseShufflePanel()
{
    const TableState& t = m_table;
    if (m_sub.window.ShufflePanelActive() || t.g_bShuffleAsked) {
        m_sub.window.CloseShufflePanel();
        m_seating.g_bShuffleAsked = false;
        m_seating.g_bShuffleShown = false;
    }
    m_sub.window.HideShuffleWeb();
}

// Position 0 is the own record: only a frame meant for it lands there. An
// own-player frame must carry the own account (a seat byte 0xFF also reads as
// 15), and a seat bit is placed only relative to a known own seat bit: after a
// player left every seat is 0, and seat 0 and seat bit 1 would both give 0.
int PlayerInfoCommand::ChoosePosition(const PlayerBlockHead& head) const
{
    const TableState& t = m_table;
    const std::uint8_t seat = head.seat;
    const QString& own = t.custom[0].Account;
    if (seat == kSeatOwnPlayer)
        return own.isEmpty() || head.account.compare(own.left(kAccountChars), Qt::CaseInsensitive) == 0 ? 0 : -1;
    if (isSeatBit(seat)) {
        if (!isSeatBit(t.custom[0].Seat))
            return -1;
        return seat == t.custom[0].Seat ? 0 : PositionOfSeat(t.custom[0].Seat, seat);
    }
    if (seat != kSeatNone)
        return -1;
    if (t.g_iOthersSeated < 1)
        return 1;
    for (int k = 1; k <= 3; ++k)
        if (m_sub.window.NidCaption(k).isEmpty())
            return k;
    return -1;
}

void PlayerInfoCommand::ResetRemotePanels()
{
    if (m_table.g_iPropState > 0) {
        for (int k = 1; k <= 3; ++k)
            m_sub.props.RecStateVideo(true, k);
    }
    for (int k = 1; k <= 3; ++k)
        m_sub.video.ResetRemoteVideo(k);
}

// The own seat bit again: the own record stays as the own-player frame left
// it; the plug-in learns the seat and the wealth label is updated.
void PlayerInfoCommand::OwnSeatAgain(const PlayerBlockHead& head)
{
    const TableState& t = m_table;
    const UserInfo& u = t.g_UserInfo[0];
    if (u.Gold > 0 && t.g_iPropState > 0) {
        if (!m_sub.props.SetUserinfo(u.NickName, t.custom[0].Account, t.custom[0].Seat, 0, u.Credit != 0, u.Sex,
                u.NameTag, u.Face)) {
            m_sub.props.ExitGameDll(0);
            m_switches.g_iPropState = -1;
        } else {
            m_sub.window.SetPortraitShown(0, false);
        }
    }
    ShowWealth(head.wealthMultiple, 0, false);
}

void PlayerInfoCommand::RegisterWithPlugIn(int p)
{
    const TableState& t = m_table;
    const auto pi = static_cast<size_t>(p);
    const UserInfo& u = t.g_UserInfo[pi];
    if (u.Gold <= 0 || t.g_iPropState <= 0)
        return;
    const std::uint8_t seat = t.custom[pi].Seat != 0 ? t.custom[pi].Seat : BitMask(static_cast<std::uint8_t>(p));
    if (!m_sub.props.SetUserinfo(u.NickName, t.custom[pi].Account, seat, p, u.Credit != 0, u.Sex, u.NameTag, u.Face)) {
        // The plug-in is gone; the portrait stays for the table to go on without it.
        m_sub.props.ExitGameDll(0);
        m_switches.g_iPropState = -1;
        return;
    }
    m_sub.window.SetPortraitShown(p, false);
    if (p == 0) {
        m_sub.props.RecStateVideo(!t.g_bHasVideo, 0);
    } else {
        m_sub.video.HideRemoteView(p);
        m_sub.props.RecStateVideo(true, p);
    }
}

void PlayerInfoCommand::ClearTableIfAllReady()
{
    const TableState& t = m_table;
    if (t.g_iHandStarted <= 0)
        return;
    for (int p = 1; p <= 3; ++p)
        if (!m_sub.window.ReadyMarkShown(p))
            return;
    m_sub.window.ShowContinueButton();
    m_seating.g_bAnNiuDown[2] = true;
    ClearForNextHand();
}

void PlayerInfoCommand::ClearForNextHand()
{
    m_session.ClearTableForNextHand(SessionControl::Stake::Keep);
}

void PlayerInfoCommand::ShowSeatLabels(int p, int k)
{
    const TableState& t = m_table;
    const UserInfo& u = t.g_UserInfo[static_cast<size_t>(p)];
    m_sub.results.SetScorePortraitTag(p, k);
    m_sub.window.ShowPortrait(p, k);
    m_sub.window.SetSeatLabels(p, QStringLiteral("[") + u.NameTag + QStringLiteral("] ") + u.NickName,
        QString::number(u.Gold, 'f', 0) + QString::fromUtf8(texts::players::kCoins), u.LevelTitle);
    m_sub.results.SetHeroColumn(p, k, u.NickName);
    ScoreHead& head = m_seating.g_ScoreHead[static_cast<size_t>(p)];
    head.PicIndex = QString::number(k);
    head.NickName = u.NickName;
}

void PlayerInfoCommand::ShowWealth(std::int32_t multiple, int p, bool place)
{
    const TableState& t = m_table;
    m_seating.isWealthMutiple = multiple;
    if (multiple == 0) {
        m_sub.window.HideWealth();
        return;
    }
    if (place)
        m_sub.window.ShowWealthRuleLabels();
    m_seating.g_lSeatWealthMultiple[static_cast<size_t>(p)] = multiple;
    const std::int32_t shown = MinWealthMultiple(t.g_lSeatWealthMultiple);
    m_sub.window.ShowWealth(QString::number(shown));
    if (place)
        m_sub.window.PlaceWealthLabel(shown >= kWideCaption);
    m_sub.window.ShowWealth(m_sub.window.WealthCaption());
}

void PlayerInfoCommand::CompleteSeating()
{
    const TableState& t = m_table;
    if (!m_table.g_bSeatingPending || t.g_iSeatFrameCount != kSeatingFrames)
        return;
    m_seating.g_bSeatingPending = false;
    m_seating.g_iSeatFrameCount = kSeatingDone;
    m_sub.hand.DrawSeatWind(BitIndex(t.custom[0].Seat));
    m_sub.hand.ShowZhiNan();
    m_seating.g_bAnNiuDown[5] = false;
    m_seating.g_bAnNiuDown[6] = false;
    DrawVoices();
}
