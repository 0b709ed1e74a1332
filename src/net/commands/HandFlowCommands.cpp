#include "net/commands/HandFlowCommands.h"

#include "common/Sound.h"
#include "common/TileHelpers.h"
#include "net/SessionControl.h"
#include "platform/DebugLog.h"

#include <algorithm>
#include <cmath>

namespace {
// Dice faces; 0 is shown as 1 by the dice animation and still breaks the wall.
constexpr int kMaxDie = 6;
// The deal frame carries twelve tiles: three batches of four.
constexpr int kBatchTiles = handframes::Deal::kBatchTiles;
// Images in the tile pool, and the modulus of the wall end (a start of 0
// gives 107, which no image has: the deal display then never meets it).
constexpr int kWallEndModulus = 108;
// Turn countdown when the server sends none (0, 1 or 2 seconds).
constexpr int kDefaultTurnSeconds = 8;
constexpr int kShortTurnLimit = 2;
constexpr int kBossKeyTurnSeconds = 1;

constexpr bool hasBit(int bits, int bit)
{
    return (bits & bit) != 0;
}
}

void HandFlowCommands::OnNewHand(const CmdRec& info, const Frame& frame)
{
    const handframes::NewHand h = handframes::ReadNewHand(info, frame);

    m_sub.video.OpenLocalVideo();
    m_sub.video.LoginVideoServer();
    m_session.SendHeldPropFrames(ownSeat());

    m_seating.g_bPropResetArmed = true;
    // A new hand is not drawn until its results say so.
    m_hand.g_bDrawnHand = false;
    m_seating.g_bTablePlaying = true;
    m_session.ReleaseHeldFrames();
    m_seating.g_iHandStarted = 1;
    m_seating.g_bShuffleOn = false;
    m_seating.g_bGameOver = false;
    m_hand.g_lRoomBaseGold = h.baseStake;
    m_sub.window.UnloadExitDialog();
    m_session.ForgetReconnectTries();

    if (m_table.g_bWatchMode)
        m_session.ClearTableForNextHand(SessionControl::Stake::Keep);
    m_session.StartBlink();
    m_session.BeginHand();
    for (int k = 0; k < 4; ++k)
        m_sub.window.SetReadyMark(k, false);
    for (CustomInfo& c : m_seats.custom)
        if (c.Seat == h.dealer)
            c.IsZhuang = -1;
    m_play.g_bHandInPlay = true;
    ++m_seating.juNum;

    m_sub.hand.ClearTable();
    m_sub.hand.BuildWall();
    // The wall animation lets events run: leaving the table may have reset it.
    if (!m_session.InHand())
        return;
    // Once the wall stands the pointer is the default one again; the claims own it.
    m_sub.claims.ResetMousePointer();

    TileValues dice = info.value;
    const bool diceValid = h.diceValid;
    if (!diceValid)
        debuglog::line(QStringLiteral("hand start: dice %1 %2 ignored").arg(h.die0).arg(h.die1));
    for (int k = 0; k < 4 && diceValid; ++k) {
        if (m_table.custom[static_cast<std::size_t>(k)].Seat != h.dealer)
            continue;
        m_seats.custom[static_cast<std::size_t>(k)].IsZhuang = -1;
        m_sub.hand.RollDice(k, dice);
        if (!m_session.InHand())
            return;
        breakWall(k, h.die0, h.die1);
        break;
    }

    m_sub.window.ShowDealerMarks();
    m_play.g_bDiceDouble = h.diceDouble;
    if (h.diceDouble != 0)
        m_sub.window.ShowDiceDouble(std::clamp<int>(dice[0], 1, kMaxDie), std::clamp<int>(dice[1], 1, kMaxDie));
    else
        m_sub.window.HideDiceDouble();
    if (m_table.isWealthMutiple != 0) {
        m_hand.g_sWealthMultiple = m_sub.window.WealthCaption();
        m_sub.window.ShowWealth(m_hand.g_sWealthMultiple);
    } else {
        m_sub.window.HideWealth();
    }
    for (auto& suit : m_play.g_iSeen)
        suit.fill(0);
    m_sub.claims.ResetClaimButtons();
}

// The wall breaks on the dealer's side given by the larger die, twice the
// smaller die stacks in; the pool of 72 images starts on the own side.
void HandFlowCommands::breakWall(int dealerPosition, int die0, int die1)
{
    const int side = (dealerPosition + 13 - std::max(die0, die1)) & 3;
    const bool odd = (dealerPosition & 1) != 0;
    int f = 2 * std::min(die0, die1);
    switch (side) {
    case 1: f += odd ? 26 : 28; break;
    case 2: f += 54; break;
    case 3: f += odd ? 80 : 82; break;
    default: break;
    }
    m_seating.g_iWallPos = static_cast<std::int16_t>(f % TILE_IMAGES);
    m_seating.g_iWallEnd = static_cast<std::int16_t>((m_table.g_iWallPos + kWallEndModulus - 1) % kWallEndModulus);
}

void HandFlowCommands::OnDeal(const CmdRec& info, const Frame& frame)
{
    const handframes::Deal d = handframes::ReadDeal(info, frame);
    if (!d.valid) {
        debuglog::line(QStringLiteral("deal of %1 tiles dropped").arg(d.count));
        return;
    }
    m_sub.video.ConnectVideoPeers();
    if (m_table.custom[0].HandCount == 0 && m_table.g_iPropState > 0)
        m_sub.props.ResetPropShow();
    m_play.g_bKeepLastDiscard = false;

    const bool inGame = m_session.InHand();
    const int own = BitIndex(ownSeat());
    for (int b = 0; b < d.batches; ++b) {
        TileValues batch {};
        for (int i = 0; i < kBatchTiles; ++i)
            batch[static_cast<std::size_t>(i)] = d.tiles[static_cast<std::size_t>(kBatchTiles * b + i)];
        for (int j = 0; j < 4; ++j) {
            const auto seat = BitMask(static_cast<std::uint8_t>((j + own) % 4));
            playEffect(SOUND_DRAW);
            if (m_table.g_bWatchMode)
                m_sub.spectator.SideFaPai(seat, kBatchTiles, batch);
            else
                m_sub.hand.DealToSeat(seat, kBatchTiles, batch);
            if (inGame && !m_session.InHand())
                return;
        }
    }
}

// The draw's tile comes in value(0); the deal display reads a single tile from
// element 3.
void HandFlowCommands::OnDraw(const CmdRec& info, const Frame&)
{
    m_offer.g_iKaiGangPos = 0;
    const auto seat = static_cast<std::uint8_t>(info.Seat & 0x0F);
    TileValues tiles = info.value;
    tiles[3] = info.value[0];
    if (m_table.g_bWatchMode)
        m_sub.spectator.SideFaPai(seat, 1, tiles);
    else
        m_sub.hand.DealToSeat(seat, 1, tiles);
}

void HandFlowCommands::OnDiscard(const CmdRec& info, const Frame&)
{
    const auto seat = static_cast<std::uint8_t>(info.Seat & 0x0F);
    const std::int16_t tile = info.value[3];
    m_sub.video.ConnectVideoPeers();
    playEffect(SOUND_DISCARD);
    if (m_table.g_bWatchMode) {
        m_sub.spectator.SideDaPai(seat, tile, m_table.g_iLastDiscardImg);
        return;
    }
    // A discard the server made for the own seat leaves the hand first, so
    // no older image is filed as it.
    if (seat == (ownSeat() & 0x0F))
        m_sub.claims.OwnDiscardPlayed(tile);
    m_sub.hand.ShowDiscard(seat, tile, m_table.g_iLastDiscardImg);
    countSeen(tile, 1);
}

void HandFlowCommands::OnClaimOffer(const CmdRec& info, const Frame& frame)
{
    const handframes::ClaimOffer o = handframes::ReadClaimOffer(info, frame);
    m_sub.claims.ResetMousePointer();
    if ((o.seat & 0x0F) != (ownSeat() & 0x0F))
        return;
    const TableState& t = m_table;
    // A watcher's own seat is the watched player's: it never answers for it,
    // so an offer starts no buttons and no countdown that would pass or
    // discard in that player's name.
    if (t.g_bWatchMode) {
        debuglog::line(QStringLiteral("watch mode: claim offer for seat %1 dropped").arg(o.seat));
        return;
    }
    m_offer.g_yHuOffered = 0;
    m_offer.g_bActionSent = false;
    m_offer.g_iOfferState = OFFER_OPEN;
    m_offer.g_iOperationOffer.fill(0);
    m_offer.g_iOfferBits = static_cast<std::int16_t>(o.bits);
    auto offer = [&](int op) {
        m_sub.claims.OfferClaimButton(op);
        m_offer.g_iOperationOffer[static_cast<std::size_t>(op)] = 2;
    };
    if (hasBit(o.bits, ACT_PASS))
        offer(OP_PASS);
    if (hasBit(o.bits, ACT_PENG))
        offer(OP_PENG);
    if (hasBit(o.bits, ACT_MINGGANG) || hasBit(o.bits, ACT_ANGANG) || hasBit(o.bits, ACT_KAIGANG)) {
        offer(OP_GANG);
        m_offer.g_iOfferMask = o.bits;
    }
    if (hasBit(o.bits, ACT_HU)) {
        offer(OP_HU);
        m_offer.g_yHuOffered = 1;
    }
    if (o.baoJiao)
        offer(OP_BAOJIAO);
    if (!t.g_bBaoJiao || t.g_iOperationOffer[OP_HU] == 2)
        m_sub.claims.ShowClaimButtons();
    if ((t.custom[0].HandCount - 2) % 3 == 0 && !t.g_bBaoJiao)
        m_offer.g_bMyDiscard = true;

    if (t.g_bBaoJiao)
        m_seating.g_iCountdown = 0;
    else if (t.g_bBossKey)
        m_seating.g_iCountdown = kBossKeyTurnSeconds;
    else
        m_seating.g_iCountdown = o.seconds <= kShortTurnLimit ? kDefaultTurnSeconds : o.seconds;
    m_offer.g_bOfferArrived = true;
    m_session.StartTurnCountdown(t.g_iCountdown);
}

void HandFlowCommands::OnClaim(const CmdRec& info, const Frame& frame)
{
    const handframes::Claim c = handframes::ReadClaim(info, frame);
    m_offer.g_iActionExtra = c.extra;
    m_offer.g_iHuSeat = c.huSeats;
    std::int16_t extra = c.displayExtra;
    if (m_table.g_bWatchMode) {
        m_sub.spectator.SideShowAction(c.action, c.seat, c.tiles);
    } else {
        switch (c.action) {
        case ACT_CHI:
        case ACT_PENG:
            countSeen(c.tiles[0], 1);
            countSeen(c.tiles[1], 1);
            break;
        case ACT_MINGGANG: countSeen(c.tiles[2], 3); break;
        case ACT_KAIGANG: countSeen(c.tiles[2], 1); break;
        default: break;
        }
        m_sub.claims.ShowAction(c.action, c.seat, c.tiles, extra);
    }
    const int p = (BitIndex(ownSeat()) - BitIndex(c.seat)) & 3;
    if (c.readyHand && p != POS_OWN)
        m_sub.claims.ShowReadyHandMark(p);
}

void HandFlowCommands::OnReveal(const CmdRec& info, const Frame&)
{
    m_sub.hand.RevealHand(static_cast<std::uint8_t>(info.Seat & 0x0F), info.value);
}

void HandFlowCommands::OnPlayerReady(const CmdRec& info, const Frame& frame)
{
    const handframes::PlayerReady r = handframes::ReadPlayerReady(info, frame);
    if (r.ready) {
        for (int i = 0; i < 4; ++i)
            if (m_table.custom[static_cast<std::size_t>(i)].Account == r.name && !m_sub.window.NidCaption(i).isEmpty())
                m_sub.window.SetReadyMark(i, true);
    }
    if (m_table.g_iHandStarted <= 0)
        return;
    for (int i = 1; i < 4; ++i)
        if (!m_sub.window.ReadyMarkShown(i))
            return;
    m_sub.window.ShowContinueButton();
    m_seating.g_bAnNiuDown[2] = true;
    m_session.ClearTableForNextHand(SessionControl::Stake::Keep);
}

namespace {
// Volume of the deal and discard effects, in the 0..3000 scale of SetWavVolume.
constexpr int kEffectVolume = 3000;
constexpr int kSeenRanks = 10;
}

void HandFlowCommands::playEffect(int sound)
{
    if (!m_table.g_bSoundOn)
        return;
    m_sub.sound.PlayWav(m_sub.sound.soundFile(sound), false);
    m_sub.sound.SetWavVolume(kEffectVolume);
}

void HandFlowCommands::countSeen(int tile, int times)
{
    int suit = BitIndex(static_cast<std::uint8_t>((tile / 16) & 15));
    int rank = tile % 16;
    if (rank < 1 || rank >= kSeenRanks)
        return;
    std::int16_t& seen = m_play.g_iSeen[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
    seen = static_cast<std::int16_t>(seen + times);
}
