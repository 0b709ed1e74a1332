#include "net/Dispatcher.h"

#include "common/Texts.h"
#include "common/Gbk.h"
#include "net/FrameCodec.h"
#include "net/LoginFlow.h"
#include "net/SessionContext.h"
#include "net/TableExit.h"
#include "net/commands/ChatFrames.h"
#include "net/commands/HandFlowCommands.h"
#include "net/commands/HandResultCommands.h"
#include "net/commands/PlayerInfoCommand.h"
#include "net/commands/PlayersLeaving.h"
#include "net/commands/SeatingCommands.h"
#include "net/commands/TableRestore.h"
#include "net/commands/TableStateCommand.h"
#include "platform/DebugLog.h"

#include <array>
#include <span>
#include <type_traits>

namespace {

template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)(const CmdRec&, const Frame&)> {
    using type = C;
};

template <class C>
C& family(CommandFamilies& f)
{
    if constexpr (std::is_same_v<C, HandFlowCommands>)
        return f.handFlow;
    else if constexpr (std::is_same_v<C, HandResultCommands>)
        return f.handResult;
    else if constexpr (std::is_same_v<C, TableStateCommand>)
        return f.tableState;
    else if constexpr (std::is_same_v<C, TableRestore>)
        return f.restore;
    else if constexpr (std::is_same_v<C, SeatingCommands>)
        return f.seating;
    else if constexpr (std::is_same_v<C, PlayerInfoCommand>)
        return f.playerInfo;
    else if constexpr (std::is_same_v<C, PlayersLeaving>)
        return f.leaving;
    else if constexpr (std::is_same_v<C, ChatFrames>)
        return f.chat;
    else
        return *f.session;
}

// Binds a family's method to a row.
template <auto Method>
void call(CommandFamilies& f, const CmdRec& info, const Frame& frame)
{
    (family<typename MemberOf<decltype(Method)>::type>(f).*Method)(info, frame);
}

using D = Dispatcher;
using Flow = HandFlowCommands;
using Result = HandResultCommands;
using TableNotice = TableStateCommand;
using Restore = TableRestore;
using Seating = SeatingCommands;
using Info = PlayerInfoCommand;
using Leaving = PlayersLeaving;
using Chat = ChatFrames;

// The command table of the server-to-client direction. Bytes are frame bytes;
// value(n) the header values (low byte only, except in command 17). Every
// command is handled whatever the session's state.
constexpr std::array<D::Row, 25> kCommands {{
    // 1: value(1) tiles per seat; 16..39 twelve (rank, suit) pairs.
    {CMD_DEAL, "CMD_DEAL", nullptr, nullptr, call<&Flow::OnDeal>, kAnyPhase},
    // 2: Seat the discarder; value(3) the tile.
    {CMD_DISCARD, "CMD_DISCARD", nullptr, nullptr, call<&Flow::OnDiscard>, kAnyPhase},
    // 3: Seat; 16..31 that seat's account name, taken as soon as it is read.
    {CMD_SEAT_NAME, "CMD_SEAT_NAME", call<&Seating::SeatNameRead>, nullptr, call<&Seating::OnSeatName>, kAnyPhase},
    // 4: Seat the dealer; value(0..1) dice; 16..19 base stake; 20 dice doubling.
    {CMD_NEW_HAND, "CMD_NEW_HAND", nullptr, call<&D::ResetReconnectTries>, call<&Flow::OnNewHand>, kAnyPhase},
    // 5: Seat the drawer; value(0) the tile.
    {CMD_DRAW, "CMD_DRAW", nullptr, nullptr, call<&Flow::OnDraw>, kAnyPhase},
    // 6: value(0) offer bits; 16 the ready-hand offer; 100 the seconds.
    {CMD_CLAIM_OFFER, "CMD_CLAIM_OFFER", nullptr, nullptr, call<&Flow::OnClaimOffer>, kAnyPhase},
    // 7: value(0) action; value(1..3) tiles; 16..22.
    {CMD_CLAIM, "CMD_CLAIM", nullptr, nullptr, call<&Flow::OnClaim>, kAnyPhase},
    // 9: one seat's hand result; four per hand.
    {CMD_HAND_RESULT, "CMD_HAND_RESULT", nullptr, nullptr, call<&Result::OnHandResult>, kAnyPhase},
    // 15: Seat; value(0..3) up to four concealed tiles.
    {CMD_REVEAL, "CMD_REVEAL", nullptr, nullptr, call<&D::Reveal>, kAnyPhase},
    // 16: value(3) the table state; 268..271 the reconnect key when entered.
    {CMD_TABLE_STATE, "CMD_TABLE_STATE", nullptr, call<&D::TakeReconnectKey>, call<&TableNotice::OnTableState>, kAnyPhase},
    // 17: one position's part of a hu; values signed.
    {CMD_HU_DETAIL, "CMD_HU_DETAIL", nullptr, nullptr, call<&Result::OnHuDetail>, kAnyPhase},
    // 18: value(3) result; 9 time-out limit; 11 low nibble turn time / 2 s;
    //     16..115 advert address.
    {CMD_LOGIN_REPLY, "CMD_LOGIN_REPLY", nullptr, nullptr, call<&D::LoginReply>, kAnyPhase},
    // 19: the whole frame is taken as soon as it is read.
    {CMD_CHAT, "CMD_CHAT", call<&Chat::ChatRead>, nullptr, nullptr, kAnyPhase},
    // 20: one player's block.
    {CMD_PLAYER_INFO, "CMD_PLAYER_INFO", nullptr, nullptr, call<&Info::OnPlayerInfo>, kAnyPhase},
    // 21: 16..31 the name of the player who left.
    {CMD_PLAYER_LEFT, "CMD_PLAYER_LEFT", nullptr, nullptr, call<&Leaving::OnPlayerLeft>, kAnyPhase},
    // 22: 16..215 GBK text to show.
    {CMD_GAME_ABORT, "CMD_GAME_ABORT", nullptr, nullptr, call<&D::GameAbort>, kAnyPhase},
    // 23: 16..31 an account name; value(3) = 1 ready.
    {CMD_PLAYER_READY, "CMD_PLAYER_READY", nullptr, nullptr, call<&Flow::OnPlayerReady>, kAnyPhase},
    // 29: 15 result; its token bytes are not taken.
    {CMD_RECONNECT_REPLY, "CMD_RECONNECT_REPLY", nullptr, nullptr, call<&D::ReconnectReply>, kAnyPhase},
    // 40: one seat's tiles of a running hand.
    {CMD_RESTORE_SEAT, "CMD_RESTORE_SEAT", nullptr, nullptr, call<&Restore::OnRestoreSeat>, kAnyPhase},
    // 41: the restore header.
    {CMD_RESTORE_TABLE, "CMD_RESTORE_TABLE", nullptr, nullptr, call<&Restore::OnRestoreTable>, kAnyPhase},
    // 44, 45: for the props plug-in.
    {CMD_PROP_OTHER, "CMD_PROP_OTHER", nullptr, nullptr, call<&D::PropPath>, kAnyPhase},
    {CMD_PROP, "CMD_PROP", nullptr, nullptr, call<&D::PropPath>, kAnyPhase},
    // 46: the plug-in's hand results are ready.
    {CMD_PROP_SCORE, "CMD_PROP_SCORE", nullptr, nullptr, call<&D::PropScore>, kAnyPhase},
    // 91: 16 sign; 17..24 amount, unsigned little-endian.
    {CMD_OWN_COINS, "CMD_OWN_COINS", nullptr, nullptr, call<&D::OwnCoins>, kAnyPhase},
    // 92: 16 sign; 17..24 amount; GBK name from 25.
    {CMD_OTHER_COINS, "CMD_OTHER_COINS", nullptr, nullptr, call<&D::OtherCoins>, kAnyPhase},
}};

const D::Row* findRow(int number)
{
    for (const D::Row& r : kCommands)
        if (r.number == number)
            return &r;
    return nullptr;
}
}  // namespace

SessionPhase Dispatcher::Phase() const
{
    if (m_ctx.net.g_bLoginPending)
        return SessionPhase::LoggingIn;
    return m_ctx.net.g_bInGame ? SessionPhase::InHand : SessionPhase::Idle;
}

void Dispatcher::FrameRead(const CmdRec& info, const Frame& frame)
{
    const Row* r = findRow(info.Cmd);
    if (r != nullptr && r->readHook != nullptr && (r->allowed & static_cast<PhaseSet>(Phase())) != 0)
        r->readHook(m_families, info, frame);
}

void Dispatcher::HandleCommand(const CmdRec& info, const Frame& frame)
{
    if (frame[3] != CMD_RECONNECT_REPLY)
        m_ctx.net.g_yServerToken = framecodec::TakeToken(frame);
    const Row* r = findRow(info.Cmd);
    if (r == nullptr) {
        PropPath(info, frame);
        return;
    }
    if ((r->allowed & static_cast<PhaseSet>(Phase())) == 0) {
        debuglog::line(QStringLiteral("%1 dropped in session state %2")
                           .arg(QLatin1String(r->name))
                           .arg(static_cast<int>(Phase())));
        return;
    }
    if (r->sessionStep != nullptr)
        r->sessionStep(m_families, info, frame);
    if (r->handler != nullptr)
        r->handler(m_families, info, frame);
}

bool Dispatcher::PrepareOutgoing(Frame& frame)
{
    return m_families.chat.PrepareOutgoing(frame);
}

void Dispatcher::ResetReconnectTries(const CmdRec&, const Frame&)
{
    m_ctx.net.g_iReconnectTries = 0;
    m_ctx.net.g_iReconnectCountdown = 0;
}

void Dispatcher::TakeReconnectKey(const CmdRec& info, const Frame& frame)
{
    if (info.value[3] == TABLE_ENTERED)
        m_ctx.net.g_lReconnectKey = framecodec::ReadReconnectKey(frame);
}

void Dispatcher::PropPath(const CmdRec&, const Frame& frame)
{
    if (m_ctx.propLoaded()) {
        Frame whole = frame;
        m_ctx.sub.props.PropRecMsg(whole);
    }
}

void Dispatcher::Reveal(const CmdRec& info, const Frame&)
{
    m_ctx.sub.hand.RevealHand(static_cast<std::uint8_t>(info.Seat & 0x0F), info.value);
}

void Dispatcher::GameAbort(const CmdRec&, const Frame& f)
{
    QString text = gbk::readField(std::span<const std::uint8_t>(f.data(), 216), 16, 215);
    if (text.isEmpty())
        text = QString::fromUtf8(texts::players::kGameAborted);
    m_ctx.sub.window.SetLeaveNoticeText(text);
    m_ctx.leave->LeaveTable();
    m_families.leaving.ShowOtherExit();
}

void Dispatcher::PropScore(const CmdRec& info, const Frame& frame)
{
    if (!m_ctx.propLoaded())
        return;
    m_ctx.net.g_bPropScoreMsg = true;
    PropPath(info, frame);
}

namespace {
double signedAmount(const Frame& f)
{
    framecodec::FrameReader r(f);
    double amount = r.le64(17);
    return r.u8(16) != 0 ? -amount : amount;
}

QString coinText(double gold)
{
    return QString::number(gold, 'f', 0) + QString::fromUtf8(texts::players::kCoins);
}
}  // namespace

void Dispatcher::OwnCoins(const CmdRec&, const Frame& frame)
{
    UserInfo& u = m_ctx.seats.g_UserInfo[0];
    u.Gold = std::max(0.0, u.Gold + signedAmount(frame));
    m_ctx.sub.window.SetCash(0, coinText(u.Gold));
}

void Dispatcher::OtherCoins(const CmdRec&, const Frame& f)
{
    QString name = gbk::readField(std::span<const std::uint8_t>(f.data(), f.size()), 25, 41);
    if (name.isEmpty())
        return;
    for (int p = 1; p <= 3; ++p) {
        UserInfo& u = m_ctx.seats.g_UserInfo[static_cast<size_t>(p)];
        if (u.Account != name)
            continue;
        u.Gold = std::max(0.0, u.Gold + signedAmount(f));
        m_ctx.sub.window.SetCash(p, coinText(u.Gold));
        return;
    }
}

void Dispatcher::LoginReply(const CmdRec&, const Frame&)
{
    m_ctx.login->OnLoginReply();
}

void Dispatcher::ReconnectReply(const CmdRec&, const Frame&)
{
    m_ctx.login->OnReconnectReply();
}
