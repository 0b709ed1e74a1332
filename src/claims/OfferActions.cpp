/*
 * Handles the own seat's responses to a claim offer: the five claim buttons, the kong choice,
 * right-click passes, and lifting and discarding hand tiles. Each answer moves g_iOfferState from
 * OFFER_OPEN to OFFER_BEING_ACTED_ON, sends the request through m_requests or the discard through
 * m_discard, and ends in OFFER_ACTED. ChooseGang fills g_iGangSlot and m_candidateAction, and
 * Gang_Click reads them back when a kong picture is clicked. OwnDiscardPlayed and a chosen kong
 * clear them again.
 */
#include "claims/OfferActions.h"

#include "common/SlotKinds.h"
#include "common/TileHelpers.h"
#include "common/VoiceNames.h"
#include "platform/DebugLog.h"

namespace {

constexpr int kClaimButtons = 5;
// The g_iOperationOffer value of a button that is currently on offer.
constexpr std::int16_t kOffered = 2;
// Bits of g_iOfferMask that mark which kinds of kong are on offer.
constexpr int kOfferKaiGang = 0x40;
constexpr int kOfferMingGang = 0x10;
constexpr int kOfferAnGang = 0x20;
// A lifted tile stands this many pixels above the row (not scaled).
constexpr double kLift = 10;
// The hand of a declared ready hand, which then can no longer be played from.
constexpr int kReadyHandTiles = 13;
constexpr int kVoiceVolume = 3000;
// Kong pictures: four fifths of the hand tile, each overlapping the top fifth
// of the one below it.
constexpr double kKongPictureScale = 0.8;

std::size_t at(int i)
{
    return static_cast<std::size_t>(i);
}

}  // namespace

OfferActions::OfferActions(OfferPorts ports)
    : m_p(ports)
    , m_requests(ports.state, ports.play.seats, ports.play.offer, ports.sender)
    , m_discard(ports.state, ports.play, ports.sender, ports.board)
{
}

bool OfferActions::holdsDrawnTile() const
{
    return OwnDiscard::HoldsDrawnTile(m_p.state.custom[POS_OWN]);
}

bool OfferActions::enabledTile(int img) const
{
    return m_p.board.tile(img).enabled;
}

void OfferActions::hideClaimButtons()
{
    for (int i = 0; i < kClaimButtons; ++i)
        m_p.view.HideClaimButton(i);
}

void OfferActions::plainClaimButtons()
{
    for (int i = 0; i < kClaimButtons; ++i)
        m_p.view.PlainClaimButton(i);
}

void OfferActions::resetCountdown()
{
    m_p.seating.g_iCountdown = m_p.state.g_iTurnSeconds;
    m_p.session.StopTurnCountdown();
}

void OfferActions::settleCountdownUnlessDiscardOwed()
{
    if (!holdsDrawnTile())
        resetCountdown();
}

void OfferActions::voice(int ending)
{
    const TableState& s = m_p.state;
    if (!s.g_bSoundOn)
        return;
    const QString base = voice::base(m_p.sound.VoiceDir(), s.g_UserInfo[POS_OWN]);
    m_p.sound.PlayWav(voice::claim(base, static_cast<voice::Claim>(ending)), false);
    m_p.sound.SetWavVolume(kVoiceVolume);
}

void OfferActions::Operation_Click(int index)
{
    const TableState& s = m_p.state;
    if (index < 0 || index >= kClaimButtons)
        return;
    // A click counts only while connected, with the button offered and the offer still open, so a
    // double click or a late click sends nothing.
    if (!m_p.session.IsConnected() || s.g_iOperationOffer[at(index)] != kOffered || s.g_iOfferState != OFFER_OPEN)
        return;
    OwnClaimOffer& offer = m_p.play.offer;
    offer.g_iOfferState = OFFER_BEING_ACTED_ON;
    // Clearing every button's offer at once means no other button can answer the same offer.
    offer.g_iOperationOffer.fill(0);
    m_p.switches.g_iTimeouts = 0;
    m_p.view.PlainClaimButton(index);
    // A pass keeps the countdown running while a discard is still owed (see
    // settleCountdownUnlessDiscardOwed). Every other answer restarts it.
    if (index != OP_PASS)
        resetCountdown();
    SetOwnHandTileSize(s, m_p.play.inPlay);

    switch (index) {
    case OP_BAOJIAO: {
        offer.g_bMyDiscard = false;
        hideClaimButtons();
        // The full turn runs on unseen; at 0 the time-out play answers.
        m_p.session.RunTurnCountdownHidden(s.g_iTurnSeconds);
        offer.g_yHuOffered = 0;
        m_requests.SendBaoJiao();
        const CustomInfo& own = s.custom[POS_OWN];
        // A ready hand of exactly 13 tiles disables every concealed tile image, so no hand tile
        // can be clicked to play.
        if (own.HandCount == kReadyHandTiles) {
            m_p.view.ShowOwnReadyMark();
            for (int k = own.HandStart; k < own.HandStart + own.HandCount && k < SEAT_SLOTS; ++k) {
                if (k >= 0)
                    m_p.board.setEnabled(own.Pai[at(k)].Img, false);
            }
        }
        // The seat may discard afterwards only if it holds its drawn tile.
        offer.g_bMyDiscard = holdsDrawnTile();
        break;
    }
    case OP_PENG: {
        offer.g_bMyDiscard = false;
        hideClaimButtons();
        const auto tile = static_cast<std::uint8_t>(s.g_iLastDiscardCode);
        if (m_requests.PengPair(tile) >= 0)
            voice(static_cast<int>(voice::Claim::Peng));
        // A hand out of step with the server holds no pair: the offer is
        // answered by a pass, or neither the player nor the time-out could
        // answer it any more.
        if (!m_requests.SendPeng(tile))
            m_requests.SendPass();
        break;
    }
    case OP_GANG:
        offer.g_bMyDiscard = false;
        // The kong button stays up while the choice is open; ChooseGang hides it only when it
        // sends a kong itself.
        for (int i : {OP_BAOJIAO, OP_PENG, OP_HU, OP_PASS})
            m_p.view.HideClaimButton(i);
        // The drawn tile joins its equals, so four of a kind are neighbours.
        if (s.g_iOfferMask & kOfferAnGang)
            SortAndShowOwnHand(s, m_p.play.seats, m_p.board, s.custom[POS_OWN].HandCount);
        ChooseGang();
        break;
    case OP_HU:
        offer.g_bMyDiscard = false;
        m_requests.SendHu();
        voice(static_cast<int>(voice::Claim::Hu));
        hideClaimButtons();
        break;
    case OP_PASS:
        hideClaimButtons();
        settleCountdownUnlessDiscardOwed();
        m_requests.SendPass();
        break;
    default:
        break;
    }
    // Every branch leaves the offer acted on, including a kong whose choice is still pending.
    plainClaimButtons();
    offer.g_iOfferState = OFFER_ACTED;
}

void OfferActions::addCandidate(int slot, int action)
{
    // Five pictures: a further candidate has no place to be shown.
    if (m_candidates >= kKongPictures) {
        debuglog::line(QStringLiteral("kong choice: candidate slot %1 beyond the five pictures dropped").arg(slot));
        return;
    }
    // Candidates are stored in the order found, and that order is the index of each kong picture.
    m_p.play.offer.g_iGangSlot[at(m_candidates)] = static_cast<std::int16_t>(slot);
    m_candidateAction[at(m_candidates)] = action;
    ++m_candidates;
}

void OfferActions::ChooseGang()
{
    const TableState& s = m_p.state;
    const CustomInfo& own = s.custom[POS_OWN];
    const auto& pai = own.Pai;
    const int hs = own.HandStart;
    const int end = own.HandStart + own.HandCount;  // one past the last concealed slot
    m_candidates = 0;
    // A hand or meld end outside the record leaves no candidate, so the offer goes to the choice
    // with nothing to pick.
    if (hs < 0 || end > SEAT_SLOTS || own.MeldEnd >= SEAT_SLOTS) {
        debuglog::line(QStringLiteral("kong choice: hand %1+%2 outside the seat").arg(hs).arg(own.HandCount));
    } else {
        if (s.g_iOfferMask & kOfferKaiGang) {
            // Own peng melds start at slot 1 and every third slot up to MeldEnd - 5. For each
            // peng, the first concealed tile of its code is the candidate.
            for (int c = 1; c <= own.MeldEnd - 5; c += 3) {
                if (pai[at(c)].Kind != SLOT_PENG)
                    continue;
                const std::int16_t code = pai[at(c)].Code;
                // A peng just made (g_bFreshPeng) is skipped, and the flag is cleared after the
                // scan, so that peng can be extended later.
                if (s.g_bFreshPeng && code == s.g_iFreshPengTile)
                    continue;
                for (int k = hs; k < end; ++k) {
                    if (pai[at(k)].Code == code) {
                        addCandidate(k, ACT_KAIGANG);
                        break;
                    }
                }
            }
            m_p.play.tiles.g_iFreshPengTile = 0;
            m_p.play.tiles.g_bFreshPeng = false;
        }
        if (s.g_iOfferMask & kOfferMingGang) {
            // With equal tiles next to each other, a match at i and i + 2 means three copies of
            // the discard. Only the first such run is taken.
            for (int i = hs; i + 2 < end; ++i) {
                if (pai[at(i)].Code == s.g_iLastDiscardCode && pai[at(i + 2)].Code == s.g_iLastDiscardCode) {
                    addCandidate(i, ACT_MINGGANG);
                    break;
                }
            }
        }
        if (s.g_iOfferMask & kOfferAnGang) {
            // A match at i and i + 3 means four of a kind. Each run starting at i is a candidate.
            for (int i = hs; i + 3 < end; ++i) {
                if (pai[at(i)].Code == pai[at(i + 3)].Code)
                    addCandidate(i, ACT_ANGANG);
            }
        }
    }

    // A single candidate is sent straight away. With none, or with several, the pictures and the
    // half-turn countdown follow.
    if (m_candidates == 1) {
        m_p.view.HideClaimButton(OP_GANG);
        sendKong(s.g_iGangSlot[0], m_candidateAction[0]);
        return;
    }
    for (int i : {OP_BAOJIAO, OP_PENG, OP_HU, OP_PASS})
        m_p.view.HideClaimButton(i);
    const double height = kKongPictureScale * s.g_iTileHeight[POS_OWN];
    const double width = kKongPictureScale * s.g_iTileWidth[POS_OWN];
    const QRectF baoJiao = m_p.view.ClaimButtonRect(OP_BAOJIAO);
    const QRectF hu = m_p.view.ClaimButtonRect(OP_HU);
    for (int j = 0; j < m_candidates; ++j) {
        const int code = pai[at(s.g_iGangSlot[at(j)])].Code;
        // Pictures climb from the BaoJiao button's top in steps of four fifths of their own
        // height. For example, a tile height of 78 gives pictures 62.4 high placed 49.92 apart,
        // overlapping by 12.48, one fifth.
        const double top = baoJiao.top() - kKongPictureScale * j * height;
        m_p.view.ShowKongPicture(j, TilePicture(VIEW_OWN_HAND, code), QRectF(hu.left(), top, width, height));
    }
    // Half a turn to choose; with no candidate the offer runs out into the time-out play.
    m_p.session.StartTurnCountdown(static_cast<std::int16_t>(s.g_iTurnSeconds / 2));
}

void OfferActions::sendKong(int slot, int action)
{
    // Slot 0 of g_iGangSlot keeps the sent slot whatever candidate index it came from.
    m_p.play.offer.g_iGangSlot[0] = static_cast<std::int16_t>(slot);
    if (action == ACT_KAIGANG)
        m_requests.SendKaiGang(slot);
    else if (action == ACT_MINGGANG)
        m_requests.SendMingGang(slot);
    else
        m_requests.SendAnGang(slot);
}

void OfferActions::Gang_Click(int index)
{
    const TableState& s = m_p.state;
    // A timed-out offer or an index past the current candidates is ignored. The slot is
    // bounds-checked before the record is read.
    if (s.g_iOfferState == OFFER_TIMED_OUT || index < 0 || index >= m_candidates)
        return;
    const CustomInfo& own = s.custom[POS_OWN];
    const int slot = s.g_iGangSlot[at(index)];
    const int end = own.HandStart + own.HandCount;
    if (slot < 0 || slot >= SEAT_SLOTS || end > SEAT_SLOTS)
        return;
    const std::int16_t tile = own.Pai[at(slot)].Code;
    m_p.view.HideKongPictures();
    hideClaimButtons();
    // Clearing the candidates makes any further picture click fail the index check above.
    m_candidates = 0;
    // A chosen kong answers the offer: the choice's countdown must not run
    // out into a time-out discard while the kong is on its way. Without a
    // kong to send it runs on into the time-out play.
    const auto answer = [this, slot](int action) {
        resetCountdown();
        sendKong(slot, action);
    };

    if (s.g_iOfferMask & kOfferKaiGang) {
        if (tile == TILE_HONGZHONG) {
            voice(static_cast<int>(voice::Claim::HongZhong));
            answer(ACT_KAIGANG);
            return;
        }
        if (tile == s.g_iWildTile) {
            voice(static_cast<int>(voice::Claim::WildTile));
            answer(ACT_KAIGANG);
            return;
        }
        voice(static_cast<int>(voice::Claim::Kong));
        // The neighbour is the next concealed slot, or the previous one for the last tile. If the
        // neighbour does not hold the same code, the tile stands alone and can only extend a peng.
        const int neighbour = slot + 1 < end ? slot + 1 : slot - 1;
        if (neighbour < 0 || own.Pai[at(neighbour)].Code != tile) {
            answer(ACT_KAIGANG);
            return;
        }
    }
    // A tile with an equal neighbour is tried first as a concealed kong (four in a row), then as
    // an exposed kong of the discard (three in a row).
    if (slot + 3 < end && (s.g_iOfferMask & kOfferAnGang) && own.Pai[at(slot + 3)].Code == tile) {
        voice(static_cast<int>(voice::Claim::ConcealedKong));
        answer(ACT_ANGANG);
        return;
    }
    // When none of these fits, nothing is sent and the choice countdown runs on into the time-out
    // play.
    if (slot + 2 < end && (s.g_iOfferMask & kOfferMingGang) && own.Pai[at(slot + 2)].Code == tile) {
        voice(static_cast<int>(voice::Claim::Kong));
        answer(ACT_MINGGANG);
    }
}

void OfferActions::Table_MouseUp(int button)
{
    const TableState& s = m_p.state;
    // A right click on the table passes only while the pass button is visible and the offer is
    // open.
    if (!m_p.session.IsConnected() || button != MOUSE_RIGHT || !m_p.view.ClaimButtonVisible(OP_PASS)
        || s.g_iOfferState != OFFER_OPEN)
        return;
    m_p.play.offer.g_iOfferState = OFFER_BEING_ACTED_ON;
    hideClaimButtons();
    settleCountdownUnlessDiscardOwed();
    m_requests.SendPass();
    plainClaimButtons();
    m_p.play.offer.g_iOfferState = OFFER_ACTED;
}

void OfferActions::MJ_Image_MouseMove(int img)
{
    const TableState& s = m_p.state;
    const CustomInfo& own = s.custom[POS_OWN];
    const BoardTile tile = m_p.board.tile(img);
    // A tile qualifies if it lies in the hand row or at most kLift above it, outside watch mode,
    // with g_bAnNiuDown[2] set and the tile enabled. Anything else also loses the pointer cursor.
    const bool liftable = tile.top >= own.HandY - kLift && !s.g_bWatchMode && s.g_bAnNiuDown[2] && tile.enabled;
    if (!liftable || !IsHandImage(s, img) || s.g_iIsHu[POS_OWN] != 0) {
        if (m_p.view.TilePointer(img))
            m_p.view.SetTilePointer(img, false);
        return;
    }
    if (!m_p.view.TilePointer(img))
        m_p.view.SetTilePointer(img, true);
    // Only a tile still resting in the row is raised. For example, with HandY 600 it moves to 590,
    // and the other tiles at 590 drop back first, so at most one tile is lifted.
    if (tile.top != own.HandY)
        return;
    for (int k = own.HandStart; k < own.HandStart + own.HandCount; ++k) {
        const int other = own.Pai[at(k)].Img;
        const BoardTile t = m_p.board.tile(other);
        if (t.top == own.HandY - kLift)
            m_p.board.place(other, t.left, own.HandY, t.width, t.height);
    }
    m_p.board.place(img, tile.left, own.HandY - kLift, tile.width, tile.height);
}

void OfferActions::DropLiftedTile(double x, double y)
{
    const TableState& s = m_p.state;
    if (!s.g_bAnNiuDown[2] || s.g_bWatchMode)
        return;
    CustomInfo& own = m_p.play.seats.custom[POS_OWN];
    if (own.HandStart < 0 || own.HandStart >= SEAT_SLOTS)
        return;
    // A hand count that runs past the record is trimmed in the seat record itself before the scan.
    if (own.HandStart + own.HandCount - 1 >= SEAT_SLOTS)
        own.HandCount = static_cast<std::int16_t>(SEAT_SLOTS - own.HandStart);
    for (int k = own.HandStart; k < own.HandStart + own.HandCount; ++k) {
        const int img = own.Pai[at(k)].Img;
        const BoardTile t = m_p.board.tile(img);
        if (t.top != own.HandY - kLift)
            continue;
        // The lifted tile and the gap below it.
        const bool inside = x > t.left && x < t.left + t.width && y > t.top && y < t.top + t.height + kLift;
        if (!inside) {
            m_p.board.place(img, t.left, own.HandY, t.width, t.height);
            return;
        }
    }
}

void OfferActions::MJ_Image_MouseDown(int img, int button)
{
    const TableState& s = m_p.state;
    if (!m_p.session.IsConnected() || s.g_iOfferState == OFFER_TIMED_OUT || !enabledTile(img))
        return;
    if (IsHandImage(s, img)) {
        // A discard is owed only with the drawn tile in hand; without it the
        // click changes nothing, so client and server agree on the hand.
        if (!s.g_bMyDiscard || !holdsDrawnTile())
            return;
        m_p.play.offer.g_iOfferState = OFFER_BEING_ACTED_ON;
        m_p.switches.g_iTimeouts = 0;
        m_p.play.tiles.g_bFreshPeng = false;
        resetCountdown();
        hideClaimButtons();
        plainClaimButtons();
        // The clicked image is turned into its hand slot, which is what the discard is sent by.
        m_discard.Discard(FindHandSlot(s, img));
        return;
    }
    // Clicking a tile that is not in the hand with the right button passes, the same as a right
    // click on the table.
    if (button == MOUSE_RIGHT && m_p.view.ClaimButtonVisible(OP_PASS)) {
        hideClaimButtons();
        settleCountdownUnlessDiscardOwed();
        m_requests.SendPass();
        plainClaimButtons();
    }
}

void OfferActions::OwnDiscardPlayed(std::int16_t tile)
{
    // When ShowPlayedDiscard returns false, the offer and its pictures are left as they are.
    if (!m_discard.ShowPlayedDiscard(tile))
        return;
    m_p.play.offer.g_iOfferState = OFFER_BEING_ACTED_ON;
    m_p.play.tiles.g_bFreshPeng = false;
    resetCountdown();
    hideClaimButtons();
    plainClaimButtons();
    m_p.view.HideKongPictures();
    m_candidates = 0;
}
