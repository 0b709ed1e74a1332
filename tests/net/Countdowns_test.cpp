/*
 * Drives the session's turn and ready countdowns one virtual second at a time. It checks, through
 * the recording displays and the socket's writes, what each step shows, plays and sends. The
 * Countdown fixture logs in, marks the session connected, turns the boss key off and clears the
 * recorders, so each test sees only its own steps. OfferTurn arms the turn timer against the
 * current clock, Second advances it, and Sent lists the frames written.
 */
#include "NetFixture.h"

// The turn and ready countdowns of the main tick, one second of the virtual
// clock per step, over the recording displays.
namespace {

class Countdown : public NetFixture {
protected:
    Countdown()
    {
        LogIn();
        net->g_bConnected = true;
        // A limit of 0 never presses the boss key, as BossKeyPressedAtTheTimeOutLimit checks, so
        // the other tests see no boss-key calls.
        net->g_iTimeoutLimit = 0;
        // Seat 2 for entry 0; the ready countdown test expects the own seat to keep this value
        // while entry 1 is reset.
        table.custom[0].Seat = 2;
        sock->writes.clear();
        log.calls.clear();
    }
    // One second later: one countdown step, then passes until what it queued has gone out.
    void Second()
    {
        ts.clock.advance(1000);
        ServerSessionProbe(*session).tick().Pass();
        Passes(4);
    }
    void OfferTurn(int seconds)
    {
        table.g_bOfferArrived = true;
        table.g_iOfferState = 0;
        table.g_iCountdown = static_cast<std::int16_t>(seconds);
        net->g_vTurnTimer = true;
        // The step time comes from the same clock Second advances, so each Second lands exactly
        // one second past the last step.
        net->g_vTurnStepTime = ts.clock.secondsSinceMidnight();
    }
    // Frames the session wrote after the login, as "cmd v0 v3".
    QStringList Sent() const
    {
        QStringList out;
        for (const QByteArray& w : sock->writes) {
            // Only whole frames count, and keep-alives are dropped so the list holds just the
            // command frames.
            if (w.size() != 272 || w[3] == CMD_KEEP_ALIVE)
                continue;
            const Frame f = FrameOf(w);
            // f[9] and f[15] are the low bytes of values 0 and 3, since value n is big-endian at 8
            // + 2n.
            out << QStringLiteral("%1 %2 %3").arg(f[3]).arg(f[9]).arg(f[15]);
        }
        return out;
    }
};

}

TEST_F(Countdown, TurnWarnsFromFiveSecondsAndTimesOutOnce)
{
    // Starting at 6, the first step shows 5 and the sixth reaches 0 and times out: six steps, six
    // sounds.
    OfferTurn(6);
    Second();
    EXPECT_EQ(log.count(QStringLiteral("ShowCountdownSecond 5")), 1);
    EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 1);
    EXPECT_EQ(log.count(QStringLiteral("SetWavVolume 3000")), 1);
    for (int i = 0; i < 5; ++i)
        Second();
    EXPECT_EQ(table.g_iOfferState, 3);
    EXPECT_FALSE(net->g_vTurnTimer);
    EXPECT_EQ(table.g_iCountdown, table.g_iTurnSeconds);
    EXPECT_EQ(table.g_iTimeouts, 1);
    EXPECT_EQ(log.count(QStringLiteral("HideCountdown")), 1);
    EXPECT_EQ(log.count(QStringLiteral("ResetClaimButtons")), 1);
    EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 6);

    // Silent with the sound off.
    table.g_bSoundOn = false;
    OfferTurn(3);
    Second();
    EXPECT_EQ(log.count(QStringLiteral("PlayWav")), 6);
}

TEST_F(Countdown, TimeOutPlaysForThePlayer)
{
    struct Case {
        bool autoPlay;
        int handCount;
        const char* call;
    };
    // Auto-play plays for the player; otherwise a hand with tiles gets an automatic discard and an
    // empty hand gets neither.
    const Case cases[] = {{true, 5, "AutoPlay"}, {false, 5, "AutoDiscard"}, {false, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.autoPlay);
        log.calls.clear();
        table.g_bAutoPlay = c.autoPlay;
        table.custom[0].HandCount = static_cast<std::int16_t>(c.handCount);
        // A countdown of 0 makes the first Second the time-out.
        OfferTurn(0);
        Second();
        EXPECT_EQ(log.count(QStringLiteral("AutoPlay")), c.call && QString::fromLatin1(c.call) == QStringLiteral("AutoPlay") ? 1 : 0);
        EXPECT_EQ(log.count(QStringLiteral("AutoDiscard")), c.call && QString::fromLatin1(c.call) == QStringLiteral("AutoDiscard") ? 1 : 0);
    }
}

TEST_F(Countdown, BossKeyPressedAtTheTimeOutLimit)
{
    for (int limit : {0, 3}) {
        SCOPED_TRACE(limit);
        log.calls.clear();
        table.g_iTimeouts = 0;
        net->g_iTimeoutLimit = limit;
        for (int i = 1; i <= 4; ++i) {
            OfferTurn(0);
            Second();
            // The log is cleared only per limit, so counts add up. With limit 3, the fourth
            // time-out expects 4 - 3 + 1 = 2 presses, one at the third and one at the fourth.
            EXPECT_EQ(log.count(QStringLiteral("PressBossKey")), limit > 0 && i >= limit ? i - limit + 1 : 0) << i;
        }
    }
}

TEST_F(Countdown, NothingBeforeAnyOfferOrOnceAnswered)
{
    OfferTurn(0);
    table.g_bOfferArrived = false;
    Second();
    table.g_bOfferArrived = true;
    table.g_iOfferState = 2;
    Second();
    // Neither step counted down: the timer is still armed and no time-out was counted.
    EXPECT_TRUE(net->g_vTurnTimer);
    EXPECT_EQ(table.g_iTimeouts, 0);
    EXPECT_EQ(log.count(QStringLiteral("AutoDiscard")), 0);
}

TEST_F(Countdown, ReadyHandAnswersByItself)
{
    // Under a declared ready hand the claims give the fixed answer (hu when
    // offered, else the pass and the drawn tile back: TimeoutFlow checks the
    // frames), in either mode; the session sends nothing of its own.
    for (int huOffered : {1, 0}) {
        for (bool autoPlay : {false, true}) {
            SCOPED_TRACE(QStringLiteral("hu offered %1, auto %2").arg(huOffered).arg(autoPlay).toStdString());
            sock->writes.clear();
            log.calls.clear();
            table.g_bAutoPlay = autoPlay;
            OfferTurn(0);
            table.g_bBaoJiao = true;
            table.g_yHuOffered = static_cast<std::uint8_t>(huOffered);
            Second();
            EXPECT_TRUE(Sent().isEmpty());
            EXPECT_EQ(log.count(QStringLiteral("AnswerReadyHand")), 1);
            EXPECT_EQ(log.count(QStringLiteral("AutoDiscard")), 0);
            EXPECT_EQ(log.count(QStringLiteral("AutoPlay")), 0);
            EXPECT_EQ(table.g_iTimeouts, 0) << "a declared hand's time-outs are not the player's";
        }
    }
}

TEST_F(Countdown, ReadyCountdownClearsTheTableAndReadiesThePlayer)
{
    table.g_bShuffleAsked = true;
    table.g_bShuffleOn = true;
    table.custom[1].Seat = 1;
    net->g_vReadyTimer = true;
    net->g_fReadyStepTime = ts.clock.secondsSinceMidnight();
    table.g_iCountdown = 2;
    table.g_lRoomBaseGold = 100;
    Second();
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_EQ(log.count(QStringLiteral("ShowCountdownSecond 1")), 1);
    // The step that shows 0 readies the player: two seconds shown, two waited.
    Second();
    EXPECT_EQ(log.count(QStringLiteral("ShowCountdownSecond 0")), 1);
    EXPECT_EQ(log.count(QStringLiteral("HideCountdown")), 1);
    EXPECT_EQ(Sent(), QStringList {QStringLiteral("16 0 1")});
    EXPECT_FALSE(net->g_vReadyTimer);
    EXPECT_TRUE(net->g_bTableCleared);
    EXPECT_TRUE(table.g_bAnNiuDown[2]);
    EXPECT_EQ(log.count(QStringLiteral("ClearForNextHand")), 1);
    // Clearing the table also resets the room base gold to zero.
    EXPECT_EQ(table.g_lRoomBaseGold, 0u);
    EXPECT_EQ(log.count(QStringLiteral("OpenShufflePanel")), 1);
    EXPECT_EQ(table.custom[1].Seat, 0);
    EXPECT_EQ(table.custom[POS_OWN].Seat, 2) << "the countdown deals the other seats anew, not its own";
    EXPECT_TRUE(table.g_bShuffleShown);
    EXPECT_FALSE(table.g_bShuffleAsked);
    // The ready timer is off after firing, so a further second finds nothing to send.
    Second();
    EXPECT_EQ(Sent().size(), 1) << "one ready frame per countdown";
}
