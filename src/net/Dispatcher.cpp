#include "net/Dispatcher.h"

#include "common/Gbk.h"
#include "net/FrameCodec.h"
#include "net/LoginFlow.h"
#include "net/SessionContext.h"
#include "net/TableExit.h"

#include <array>
#include <span>

namespace {
const QString kGameAbortDefault = QStringLiteral("有用户退出，请退出重新开始游戏!");
const QString kCoins = QStringLiteral("金币");
}

// The command table of the server-to-client direction. Bytes are frame bytes;
// value(n) the header values (low byte only, except in command 17).
struct CommandTable {
    using D = Dispatcher;
    static constexpr std::array<D::Entry, 25> entries {{
        // 1: value(1) tiles per seat; 16..39 twelve (rank, suit) pairs.
        {CMD_DEAL, "CMD_DEAL", &D::Foreign},
        // 2: Seat the discarder; value(3) the tile.
        {CMD_DISCARD, "CMD_DISCARD", &D::Foreign},
        // 3: Seat; 16..31 that seat's account name.
        {CMD_SEAT_NAME, "CMD_SEAT_NAME", &D::Foreign},
        // 4: Seat the dealer; value(0..1) dice; 16..19 base stake; 20 dice doubling.
        {CMD_NEW_HAND, "CMD_NEW_HAND", &D::Foreign},
        // 5: Seat the drawer; value(0) the tile.
        {CMD_DRAW, "CMD_DRAW", &D::Foreign},
        // 6: value(0) offer bits; 16 the ready-hand offer; 100 the seconds.
        {CMD_CLAIM_OFFER, "CMD_CLAIM_OFFER", &D::Foreign},
        // 7: value(0) action; value(1..3) tiles; 16..22.
        {CMD_CLAIM, "CMD_CLAIM", &D::Foreign},
        // 9: one seat's hand result; four per hand.
        {CMD_HAND_RESULT, "CMD_HAND_RESULT", &D::Foreign},
        // 15: Seat; value(0..3) up to four concealed tiles.
        {CMD_REVEAL, "CMD_REVEAL", &D::Reveal},
        // 16: value(3) the table state; 268..271 the reconnect key when entered.
        {CMD_TABLE_STATE, "CMD_TABLE_STATE", &D::Foreign},
        // 17: one position's part of a hu; values signed.
        {CMD_HU_DETAIL, "CMD_HU_DETAIL", &D::Foreign},
        // 18: value(3) result; 9 time-out limit; 11 low nibble turn time / 2 s;
        //     16..115 advert address.
        {CMD_LOGIN_REPLY, "CMD_LOGIN_REPLY", &D::LoginReply},
        // 19: handled while the frame was read.
        {CMD_CHAT, "CMD_CHAT", &D::Chat},
        // 20: one player's block.
        {CMD_PLAYER_INFO, "CMD_PLAYER_INFO", &D::Foreign},
        // 21: 16..31 the name of the player who left.
        {CMD_PLAYER_LEFT, "CMD_PLAYER_LEFT", &D::Foreign},
        // 22: 16..215 GBK text to show.
        {CMD_GAME_ABORT, "CMD_GAME_ABORT", &D::GameAbort},
        // 23: 16..31 an account name; value(3) = 1 ready.
        {CMD_PLAYER_READY, "CMD_PLAYER_READY", &D::Foreign},
        // 29: 15 result; its token bytes are not taken.
        {CMD_RECONNECT_REPLY, "CMD_RECONNECT_REPLY", &D::ReconnectReply},
        // 40: one seat's tiles of a running hand.
        {CMD_RESTORE_SEAT, "CMD_RESTORE_SEAT", &D::Foreign},
        // 41: the restore header.
        {CMD_RESTORE_TABLE, "CMD_RESTORE_TABLE", &D::Foreign},
        // 44, 45: for the props plug-in.
        {CMD_PROP_OTHER, "CMD_PROP_OTHER", &D::PropPath},
        {CMD_PROP, "CMD_PROP", &D::PropPath},
        // 46: the plug-in's hand results are ready.
        {CMD_PROP_SCORE, "CMD_PROP_SCORE", &D::PropScore},
        // 91: 16 sign; 17..24 amount, unsigned little-endian.
        {CMD_OWN_COINS, "CMD_OWN_COINS", &D::OwnCoins},
        // 92: 16 sign; 17..24 amount; GBK name from 25.
        {CMD_OTHER_COINS, "CMD_OTHER_COINS", &D::OtherCoins},
    }};

    static const D::Entry* find(int number)
    {
        for (const D::Entry& e : entries)
            if (e.number == number)
                return &e;
        return nullptr;
    }
};

const char* Dispatcher::CommandName(int number)
{
    const Entry* e = CommandTable::find(number);
    return e != nullptr ? e->name : "";
}

void Dispatcher::HandleCommand(CmdRec& info)
{
    const Frame& frame = m_ctx.table.g_yCurFrame;
    if (frame[3] != CMD_RECONNECT_REPLY)
        m_ctx.net.g_yServerToken = framecodec::TakeToken(frame);
    const Entry* e = CommandTable::find(info.Cmd);
    (this->*(e != nullptr ? e->handler : &Dispatcher::PropPath))(info);
}

void Dispatcher::PropPath(CmdRec&)
{
    if (m_ctx.propLoaded())
        m_ctx.services.PropRecMsg(m_ctx.table.g_yCurFrame);
}

void Dispatcher::Foreign(CmdRec& info)
{
    CommandHandlers& s = m_ctx.commands;
    const Frame& f = m_ctx.table.g_yCurFrame;
    switch (info.Cmd) {
    case CMD_DEAL: s.OnDeal(info, f); break;
    case CMD_DISCARD: s.OnDiscard(info, f); break;
    case CMD_SEAT_NAME: s.OnSeatName(info, f); break;
    case CMD_NEW_HAND:
        // A hand start shows the session works: the reconnect attempts start over.
        m_ctx.net.g_iReconnectTries = 0;
        m_ctx.net.g_iReconnectCountdown = 0;
        s.OnNewHand(info, f);
        break;
    case CMD_DRAW: s.OnDraw(info, f); break;
    case CMD_CLAIM_OFFER: s.OnClaimOffer(info, f); break;
    case CMD_CLAIM: s.OnClaim(info, f); break;
    case CMD_HAND_RESULT: s.OnHandResult(info, f); break;
    case CMD_TABLE_STATE:
        if (info.value[3] == TABLE_ENTERED)
            m_ctx.net.g_lReconnectKey = framecodec::ReadReconnectKey(f);
        s.OnTableState(info, f);
        break;
    case CMD_HU_DETAIL: s.OnHuDetail(info, f); break;
    case CMD_PLAYER_INFO: s.OnPlayerInfo(info, f); break;
    case CMD_PLAYER_LEFT: s.OnPlayerLeft(info, f); break;
    case CMD_PLAYER_READY: s.OnPlayerReady(info, f); break;
    case CMD_RESTORE_SEAT: s.OnRestoreSeat(info, f); break;
    case CMD_RESTORE_TABLE: s.OnRestoreTable(info, f); break;
    default: break;
    }
}

void Dispatcher::Reveal(CmdRec& info)
{
    info.Seat &= 0x0F;
    m_ctx.services.RevealHand(info.Seat, info.value);
}

void Dispatcher::Chat(CmdRec&)
{
}

void Dispatcher::GameAbort(CmdRec&)
{
    const Frame& f = m_ctx.table.g_yCurFrame;
    QString text = gbk::readField(std::span<const std::uint8_t>(f.data(), 216), 16, 215);
    if (text.isEmpty())
        text = kGameAbortDefault;
    m_ctx.view.SetLeaveNoticeText(text);
    m_ctx.leave->LeaveTable();
    m_ctx.services.ShowOtherExit();
}

void Dispatcher::PropScore(CmdRec& info)
{
    if (!m_ctx.propLoaded())
        return;
    m_ctx.net.g_bPropScoreMsg = true;
    PropPath(info);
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
    return QString::number(gold, 'f', 0) + kCoins;
}
}

void Dispatcher::OwnCoins(CmdRec&)
{
    UserInfo& u = m_ctx.table.g_UserInfo[0];
    u.Gold = std::max(0.0, u.Gold + signedAmount(m_ctx.table.g_yCurFrame));
    m_ctx.view.SetCash(0, coinText(u.Gold));
}

void Dispatcher::OtherCoins(CmdRec&)
{
    const Frame& f = m_ctx.table.g_yCurFrame;
    QString name = gbk::readField(std::span<const std::uint8_t>(f.data(), f.size()), 25, 41);
    if (name.isEmpty())
        return;
    for (int p = 1; p <= 3; ++p) {
        UserInfo& u = m_ctx.table.g_UserInfo[static_cast<size_t>(p)];
        if (u.Account != name)
            continue;
        u.Gold = std::max(0.0, u.Gold + signedAmount(f));
        m_ctx.view.SetCash(p, coinText(u.Gold));
        return;
    }
}

void Dispatcher::LoginReply(CmdRec&)
{
    m_ctx.login->OnLoginReply();
}

void Dispatcher::ReconnectReply(CmdRec&)
{
    m_ctx.login->OnReconnectReply();
}
