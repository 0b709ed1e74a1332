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

#include <array>
#include <span>

namespace {

template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)(const CmdRec&, const Frame&)> {
    using type = C;
};

// Binds a family's method to a row.
template <auto Method>
void call(Dispatcher::RowTargets& f, const CmdRec& info, const Frame& frame)
{
    (std::get<typename MemberOf<decltype(Method)>::type&>(f).*Method)(info, frame);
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
// command is handled whatever the session's state: a handler that needs a
// running hand or a login checks it itself.
constexpr auto kCommands = std::to_array<D::Row>({
    // 1: value(1) tiles per seat; 16..39 twelve (rank, suit) pairs.
    {CMD_DEAL, nullptr, nullptr, call<&Flow::OnDeal>},
    // 2: Seat the discarder; value(3) the tile.
    {CMD_DISCARD, nullptr, nullptr, call<&Flow::OnDiscard>},
    // 3: Seat; 16..31 that seat's account name, taken as soon as it is read.
    {CMD_SEAT_NAME, call<&Seating::SeatNameRead>, nullptr, call<&Seating::OnSeatName>},
    // 4: Seat the dealer; value(0..1) dice; 16..19 base stake; 20 dice doubling.
    {CMD_NEW_HAND, nullptr, call<&D::ResetReconnectTries>, call<&Flow::OnNewHand>},
    // 5: Seat the drawer; value(0) the tile.
    {CMD_DRAW, nullptr, nullptr, call<&Flow::OnDraw>},
    // 6: value(0) offer bits; 16 the ready-hand offer; 100 the seconds.
    {CMD_CLAIM_OFFER, nullptr, nullptr, call<&Flow::OnClaimOffer>},
    // 7: value(0) action; value(1..3) tiles; 16..22.
    {CMD_CLAIM, nullptr, nullptr, call<&Flow::OnClaim>},
    // 9: one seat's hand result; four per hand.
    {CMD_HAND_RESULT, nullptr, nullptr, call<&Result::OnHandResult>},
    // 15: Seat; value(0..3) up to four concealed tiles.
    {CMD_REVEAL, nullptr, nullptr, call<&D::Reveal>},
    // 16: value(3) the table state; 268..271 the reconnect key when entered.
    {CMD_TABLE_STATE, nullptr, call<&D::TakeReconnectKey>, call<&TableNotice::OnTableState>},
    // 17: one position's part of a hu; values signed.
    {CMD_HU_DETAIL, nullptr, nullptr, call<&Result::OnHuDetail>},
    // 18: value(3) result; 9 time-out limit; 11 low nibble turn time / 2 s;
    //     16..115 advert address.
    {CMD_LOGIN_REPLY, nullptr, nullptr, call<&D::LoginReply>},
    // 19: the whole frame is taken as soon as it is read.
    {CMD_CHAT, call<&Chat::ChatRead>, nullptr, nullptr},
    // 20: one player's block.
    {CMD_PLAYER_INFO, nullptr, nullptr, call<&Info::OnPlayerInfo>},
    // 21: 16..31 the name of the player who left.
    {CMD_PLAYER_LEFT, nullptr, nullptr, call<&Leaving::OnPlayerLeft>},
    // 22: 16..215 GBK text to show.
    {CMD_GAME_ABORT, nullptr, nullptr, call<&D::GameAbort>},
    // 23: 16..31 an account name; value(3) = 1 ready.
    {CMD_PLAYER_READY, nullptr, nullptr, call<&Flow::OnPlayerReady>},
    // 29: 15 result; its token bytes are not taken.
    {CMD_RECONNECT_REPLY, nullptr, nullptr, call<&D::ReconnectReply>},
    // 40: one seat's tiles of a running hand.
    {CMD_RESTORE_SEAT, nullptr, nullptr, call<&Restore::OnRestoreSeat>},
    // 41: the restore header.
    {CMD_RESTORE_TABLE, nullptr, nullptr, call<&Restore::OnRestoreTable>},
    // 44, 45: for the props plug-in.
    {CMD_PROP_OTHER, nullptr, nullptr, call<&D::PropPath>},
    {CMD_PROP, nullptr, nullptr, call<&D::PropPath>},
    // 46: the plug-in's hand results are ready.
    {CMD_PROP_SCORE, nullptr, nullptr, call<&D::PropScore>},
    // 91: 16 sign; 17..24 amount, unsigned little-endian.
    {CMD_OWN_COINS, nullptr, nullptr, call<&D::OwnCoins>},
    // 92: 16 sign; 17..24 amount; GBK name from 25.
    {CMD_OTHER_COINS, nullptr, nullptr, call<&D::OtherCoins>},
});

const D::Row* findRow(int number)
{
    for (const D::Row& r : kCommands)
        if (r.number == number)
            return &r;
    return nullptr;
}
}  // namespace

void Dispatcher::FrameRead(const CmdRec& info, const Frame& frame)
{
    const Row* r = findRow(info.Cmd);
    if (r != nullptr && r->readHook != nullptr)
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
    if (r->sessionStep != nullptr)
        r->sessionStep(m_families, info, frame);
    if (r->handler != nullptr)
        r->handler(m_families, info, frame);
}

bool Dispatcher::PrepareOutgoing(Frame& frame)
{
    return std::get<ChatFrames&>(m_families).PrepareOutgoing(frame);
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
    std::get<PlayersLeaving&>(m_families).ShowOtherExit();
}

void Dispatcher::PropScore(const CmdRec& info, const Frame& frame)
{
    if (!m_ctx.propLoaded())
        return;
    m_ctx.handState.g_bPropScoreMsg = true;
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
