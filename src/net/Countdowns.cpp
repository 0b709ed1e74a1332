#include "net/Countdowns.h"

#include "common/ReadyStep.h"
#include "common/Sound.h"
#include "common/TileHelpers.h"
#include "net/SessionContext.h"
#include "net/TickTimers.h"

namespace {
// The last seconds of a turn are announced by the warning sound.
constexpr int kTurnWarnSeconds = 5;
constexpr int kWarnVolume = 3000;
constexpr int kBossKeyCode = 112;  // F1
}

Countdowns::Countdowns(SessionContext& ctx, TickTimers& timers, SessionControl& session)
    : m_ctx(ctx), m_timers(timers), m_session(session)
{
}

void Countdowns::TurnStep()
{
    const TableState& t = m_ctx.table;
    if (t.g_iCountdown > 0) {
        --m_ctx.seating.g_iCountdown;
        m_ctx.sub.window.ShowCountdownSecond(t.g_iCountdown);
        if (t.g_iCountdown <= kTurnWarnSeconds && t.g_bSoundOn) {
            m_ctx.sub.sound.PlayWav(m_ctx.sub.sound.soundFile(SOUND_COUNTDOWN), false);
            m_ctx.sub.sound.SetWavVolume(kWarnVolume);
        }
    }
    // Before the first offer there is no turn to time out; an answered offer
    // leaves the countdown at 0 and it is looked at again a second later.
    if (t.g_iCountdown == 0 && t.g_bOfferArrived && t.g_iOfferState < OFFER_BEING_ACTED_ON)
        TurnTimedOut();
}

void Countdowns::TurnTimedOut()
{
    const TableState& t = m_ctx.table;
    m_ctx.offer.g_iOfferState = OFFER_TIMED_OUT;
    // A watcher sends no claim and no discard, and counts no time-outs: the
    // seat it shows is the watched player's.
    if (t.g_bWatchMode) {
        m_ctx.sub.window.HideCountdown();
        m_ctx.net.g_vTurnTimer = false;
        m_ctx.sub.claims.ResetClaimButtons();
        return;
    }
    if (!t.g_bBossKey && !t.g_bBaoJiao) {
        ++m_ctx.switches.g_iTimeouts;
        const int limit = m_ctx.net.g_iTimeoutLimit;
        if (limit > 0 && t.g_iTimeouts >= limit) {
            if (m_ctx.propLoaded()) {
                std::int16_t key = kBossKeyCode;
                m_ctx.sub.props.SetKeyDown(key);
            }
            m_ctx.sub.window.PressBossKey();
        }
    }
    m_ctx.sub.window.HideCountdown();
    m_ctx.seating.g_iCountdown = t.g_iTurnSeconds;
    m_ctx.net.g_vTurnTimer = false;
    if (t.g_bBaoJiao)
        m_ctx.sub.claims.AnswerReadyHand();
    else if (t.custom[POS_OWN].HandCount > 0) {
        if (t.g_bAutoPlay)
            m_ctx.sub.claims.AutoPlay();
        else
            m_ctx.sub.claims.AutoDiscard();
    }
    m_ctx.sub.claims.ResetClaimButtons();
}

void Countdowns::ReadyStep()
{
    const TableState& t = m_ctx.table;
    SessionState& net = m_ctx.net;
    if (t.g_iCountdown > 0) {
        --m_ctx.seating.g_iCountdown;
        m_ctx.sub.window.ShowCountdownSecond(t.g_iCountdown);
    }
    // The step that takes the count to 0 readies the player, so the seconds
    // shown are the seconds waited.
    if (t.g_iCountdown > 0)
        return;
    m_ctx.sub.window.HideCountdown();
    if (!net.g_bTableCleared) {
        m_ctx.sub.window.ShowContinueButton();
        m_ctx.seating.g_bAnNiuDown[2] = true;
        m_session.ClearTableForNextHand(SessionControl::Stake::Zero);
    }
    SendReady(m_session, t, m_ctx.seats, m_ctx.seating, ShuffledSeats::Others,
        [&] { m_ctx.sub.window.OpenShuffleWithAdPage(t.g_sShuffleText[0], net.g_sGameAdUrl); });
    net.g_vReadyTimer = false;
}

void Countdowns::StartReady(std::int16_t seconds)
{
    m_ctx.net.g_vReadyTimer = true;
    m_ctx.net.g_fReadyStepTime = m_ctx.svc.clock.secondsSinceMidnight();
    m_timers.Wake();
    m_ctx.seating.g_iCountdown = seconds;
    m_ctx.sub.window.ShowReadyCountdown(seconds);
}
