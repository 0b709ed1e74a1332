#include "claims/TimeoutPlay.h"

#include "claims/HandEvaluation.h"
#include "common/TileHelpers.h"
#include "common/VoiceNames.h"
#include "platform/DebugLog.h"

#include <utility>

namespace {

// A claim's voice plays at full volume.
constexpr int kVoiceVolume = 3000;

}  // namespace

TimeoutPlay::TimeoutPlay(const TableState& state, OwnPlayRecords records, CommandSender& sender, TileBoard& board,
    SoundPlayer& sound, std::function<void()> withdrawButtons)
    : m_state(state)
    , m_records(records)
    , m_board(board)
    , m_sound(sound)
    , m_withdrawButtons(std::move(withdrawButtons))
    , m_requests(state, records.seats, records.offer, sender)
    , m_discard(state, records, sender, board)
{
}

bool TimeoutPlay::handReadable() const
{
    const CustomInfo& own = m_state.custom[POS_OWN];
    if (own.HandStart >= 0 && own.HandCount >= 0 && own.HandStart + own.HandCount <= SEAT_SLOTS)
        return true;
    debuglog::line(QStringLiteral("time-out play: own hand %1 + %2 outside the seat, answer dropped")
                       .arg(own.HandStart)
                       .arg(own.HandCount));
    return false;
}

bool TimeoutPlay::offered(int op) const
{
    return m_state.g_iOperationOffer[static_cast<std::size_t>(op)] == 2;
}

bool TimeoutPlay::claimable() const
{
    return !m_state.g_bActionSent && !OwnDiscard::HoldsDrawnTile(m_state.custom[POS_OWN])
        && IsTileCode(m_state.g_iLastDiscardCode);
}

void TimeoutPlay::playVoice(int ending)
{
    if (!m_state.g_bSoundOn)
        return;
    const QString base = voice::base(m_sound.VoiceDir(), m_state.g_UserInfo[POS_OWN]);
    m_sound.PlayWav(voice::claim(base, static_cast<voice::Claim>(ending)), false);
    m_sound.SetWavVolume(kVoiceVolume);
}

// A win on another seat's discard: the discard stands at the right end of
// the hand, at hand size.
void TimeoutPlay::showWonDiscard()
{
    const CustomInfo& own = m_state.custom[POS_OWN];
    const int img = m_state.g_iLastDiscardImg;
    const int last = own.HandStart + own.HandCount - 1;
    const int picture = TilePicture(VIEW_BOTTOM, m_state.g_iLastDiscardCode);
    if (img < 0 || img >= TILE_IMAGES || last < 0 || picture < 0) {
        debuglog::line(QStringLiteral("time-out hu: discard image %1, tile %2 not shown")
                           .arg(img)
                           .arg(m_state.g_iLastDiscardCode));
        return;
    }
    const BoardTile lastTile = m_board.tile(own.Pai[static_cast<std::size_t>(last)].Img);
    m_board.place(img, lastTile.left + m_state.g_iTileWidth[POS_OWN], own.HandY, m_state.g_iTileWidth[POS_OWN],
        m_state.g_iTileHeight[POS_OWN]);
    m_board.showFace(img, picture);
}

bool TimeoutPlay::playHu()
{
    if (!offered(OP_HU) || m_state.g_bActionSent)
        return false;
    m_records.offer.g_bActionSent = true;
    playVoice(static_cast<int>(voice::Claim::Hu));
    SetOwnHandTileSize(m_state, m_records.inPlay);
    if (!OwnDiscard::HoldsDrawnTile(m_state.custom[POS_OWN]))
        showWonDiscard();
    m_requests.SendHu();
    return true;
}

bool TimeoutPlay::playPeng()
{
    if (!offered(OP_PENG) || !claimable())
        return false;
    const ClaimJudgement peng = JudgeClaim(m_state, m_records.seats, CLAIM_PENG, static_cast<std::uint8_t>(m_state.g_iLastDiscardCode));
    if (!peng.worth)
        return false;
    if (!m_requests.SendPeng(static_cast<std::uint8_t>(peng.partner1))) {
        debuglog::line(QStringLiteral("time-out peng of %1 not sent").arg(peng.partner1));
        return false;
    }
    playVoice(static_cast<int>(voice::Claim::Peng));
    return true;
}

// The server's offers name the chi by its action bit; without it no chi is
// tried.
bool TimeoutPlay::playChi()
{
    if ((m_state.g_iOfferBits & ACT_CHI) == 0 || !claimable())
        return false;
    const ClaimJudgement chi = JudgeClaim(m_state, m_records.seats, CLAIM_CHI, static_cast<std::uint8_t>(m_state.g_iLastDiscardCode));
    if (!chi.worth)
        return false;
    // The own chi layout reads the two hand slots from here.
    m_records.offer.g_iChiSlot[0] = chi.partner1;
    m_records.offer.g_iChiSlot[1] = chi.partner2;
    if (!m_requests.SendChi(chi.partner1, chi.partner2)) {
        debuglog::line(QStringLiteral("time-out chi on slots %1, %2 not sent").arg(chi.partner1).arg(chi.partner2));
        return false;
    }
    playVoice(static_cast<int>(voice::Claim::Chi));
    return true;
}

void TimeoutPlay::AutoPlay()
{
    m_withdrawButtons();
    if (!handReadable())
        return;
    const bool acted = playHu() || playPeng() || playChi();
    m_requests.SendPass();  // nothing when the offer was answered
    const CustomInfo& own = m_state.custom[POS_OWN];
    if (acted || !OwnDiscard::HoldsDrawnTile(own))
        return;
    const int slot = ChooseDiscard(m_state, m_records.seats);
    // The chosen tile is often not the drawn one, and the discard's value(1)
    // tells the server which it was, as for a click.
    if (!m_discard.Discard(slot))
        debuglog::line(QStringLiteral("time-out discard of slot %1 not made").arg(slot));
}

void TimeoutPlay::AnswerReadyHand()
{
    if (m_state.g_yHuOffered == 1) {
        m_requests.SendHu();
        return;
    }
    AutoDiscard();
}

void TimeoutPlay::AutoDiscard()
{
    m_withdrawButtons();
    if (!handReadable())
        return;
    m_requests.SendPass();  // nothing when the offer was answered
    const CustomInfo& own = m_state.custom[POS_OWN];
    if (!OwnDiscard::HoldsDrawnTile(own))
        return;
    if (!m_discard.DiscardDrawn()) {
        debuglog::line(QStringLiteral("time-out discard of the drawn tile in slot %1 not made")
                           .arg(own.HandStart + own.HandCount - 1));
        return;
    }
    // After 报叫 the tick answers through here with its own discard, which
    // sorts the row once more; the normal time-out leaves the row as it is.
    if (m_state.g_bBaoJiao)
        SortAndShowOwnHand(m_state, m_records.seats, m_board, own.HandCount);
}
