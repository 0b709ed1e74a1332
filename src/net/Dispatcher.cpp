#include "net/Dispatcher.h"

#include "net/FrameCodec.h"
#include "net/commands/ChatFrames.h"
#include "net/commands/CoinCommands.h"
#include "net/commands/ConnectionReplies.h"
#include "net/commands/HandFlowCommands.h"
#include "net/commands/HandResultCommands.h"
#include "net/commands/PlayerInfoCommand.h"
#include "net/commands/PlayersLeaving.h"
#include "net/commands/PropFrames.h"
#include "net/commands/SeatingCommands.h"
#include "net/commands/TableRestore.h"
#include "net/commands/TableStateCommand.h"

#include <array>

namespace {

template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)(const CmdRec&, const Frame&)> {
    using type = C;
};

// Binds a family's method to a row.
template <auto Method>
void call(CommandFamilies& f, const CmdRec& info, const Frame& frame)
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
using Replies = ConnectionReplies;
using Coins = CoinCommands;
using PlugIn = PropFrames;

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
    {CMD_NEW_HAND, nullptr, call<&Replies::ForgetReconnectTries>, call<&Flow::OnNewHand>},
    // 5: Seat the drawer; value(0) the tile.
    {CMD_DRAW, nullptr, nullptr, call<&Flow::OnDraw>},
    // 6: value(0) offer bits; 16 the ready-hand offer; 100 the seconds.
    {CMD_CLAIM_OFFER, nullptr, nullptr, call<&Flow::OnClaimOffer>},
    // 7: value(0) action; value(1..3) tiles; 16..22.
    {CMD_CLAIM, nullptr, nullptr, call<&Flow::OnClaim>},
    // 9: one seat's hand result; four per hand.
    {CMD_HAND_RESULT, nullptr, nullptr, call<&Result::OnHandResult>},
    // 15: Seat; value(0..3) up to four concealed tiles.
    {CMD_REVEAL, nullptr, nullptr, call<&Flow::OnReveal>},
    // 16: value(3) the table state; 268..271 the reconnect key when entered.
    {CMD_TABLE_STATE, nullptr, call<&Replies::TakeReconnectKey>, call<&TableNotice::OnTableState>},
    // 17: one position's part of a hu; values signed.
    {CMD_HU_DETAIL, nullptr, nullptr, call<&Result::OnHuDetail>},
    // 18: value(3) result; 9 time-out limit; 11 low nibble turn time / 2 s;
    //     16..115 advert address.
    {CMD_LOGIN_REPLY, nullptr, nullptr, call<&Replies::OnLoginReply>},
    // 19: the whole frame is taken as soon as it is read.
    {CMD_CHAT, call<&Chat::ChatRead>, nullptr, nullptr},
    // 20: one player's block.
    {CMD_PLAYER_INFO, nullptr, nullptr, call<&Info::OnPlayerInfo>},
    // 21: 16..31 the name of the player who left.
    {CMD_PLAYER_LEFT, nullptr, nullptr, call<&Leaving::OnPlayerLeft>},
    // 22: 16..215 GBK text to show.
    {CMD_GAME_ABORT, nullptr, nullptr, call<&Leaving::OnGameAbort>},
    // 23: 16..31 an account name; value(3) = 1 ready.
    {CMD_PLAYER_READY, nullptr, nullptr, call<&Flow::OnPlayerReady>},
    // 29: 15 result; its token bytes are not taken.
    {CMD_RECONNECT_REPLY, nullptr, nullptr, call<&Replies::OnReconnectReply>},
    // 40: one seat's tiles of a running hand.
    {CMD_RESTORE_SEAT, nullptr, nullptr, call<&Restore::OnRestoreSeat>},
    // 41: the restore header.
    {CMD_RESTORE_TABLE, nullptr, nullptr, call<&Restore::OnRestoreTable>},
    // 44, 45: for the props plug-in.
    {CMD_PROP_OTHER, nullptr, nullptr, call<&PlugIn::OnPropFrame>},
    {CMD_PROP, nullptr, nullptr, call<&PlugIn::OnPropFrame>},
    // 46: the plug-in's hand results are ready.
    {CMD_PROP_SCORE, nullptr, nullptr, call<&PlugIn::OnPropScore>},
    // 91: 16 sign; 17..24 amount, unsigned little-endian.
    {CMD_OWN_COINS, nullptr, nullptr, call<&Coins::OnOwnCoins>},
    // 92: 16 sign; 17..24 amount; GBK name from 25.
    {CMD_OTHER_COINS, nullptr, nullptr, call<&Coins::OnOtherCoins>},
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
        m_token = framecodec::TakeToken(frame);
    const Row* r = findRow(info.Cmd);
    if (r == nullptr) {
        std::get<PropFrames&>(m_families).OnPropFrame(info, frame);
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
