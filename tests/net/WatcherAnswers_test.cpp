#include "FrameBuilder.h"
#include "NetFixture.h"

// A watcher's own seat is the watched player's: a claim offer for it starts
// nothing, and a turn that runs out in watch mode sends no pass and no
// discard in that player's name.
namespace {
class WatcherAnswers : public NetFixture {
protected:
    WatcherAnswers()
    {
        LogIn();
        net->g_bConnected = true;
        table.custom[0].Seat = 2;
        table.custom[0].HandCount = 14;
        sock->writes.clear();
        log.calls.clear();
    }
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            ts.clock.advance(1000);
            ServerSessionProbe(*session).tick().Pass();
            Passes(4);
        }
    }
    QStringList Sent() const
    {
        QStringList out;
        for (const QByteArray& w : sock->writes) {
            if (w.size() == 272 && w[3] != CMD_KEEP_ALIVE)
                out << QString::number(static_cast<int>(w[3]));
        }
        return out;
    }
};
}

TEST_F(WatcherAnswers, NoClaimOrDiscardForTheWatchedSeat)
{
    for (bool watching : {true, false}) {
        SCOPED_TRACE(watching);
        table.g_bWatchMode = watching;
        sock->writes.clear();
        log.calls.clear();
        // Pass and peng for the own seat, 3 seconds.
        Receive({FrameBuilder(CMD_CLAIM_OFFER).seat(2).value(0, 9).u8(100, 3).frame()});
        EXPECT_EQ(log.count(QStringLiteral("ShowClaimButtons")), watching ? 0 : 1);
        Seconds(5);
        if (watching) {
            EXPECT_TRUE(Sent().isEmpty()) << Sent().join(QLatin1Char(' ')).toStdString();
        }
        EXPECT_EQ(log.count(QStringLiteral("AutoDiscard")) + log.count(QStringLiteral("AutoPlay")), watching ? 0 : 1);
    }
}

// Even a turn already running when the table turns out to be watched times
// out without answering.
TEST_F(WatcherAnswers, ATimedOutTurnInWatchModeSendsNothing)
{
    table.g_bWatchMode = true;
    table.g_bOfferArrived = true;
    table.g_iOfferState = 0;
    table.g_iCountdown = 1;
    net->g_vTurnTimer = true;
    net->g_vTurnStepTime = ts.clock.secondsSinceMidnight();
    Seconds(3);
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(log.count(QStringLiteral("AutoDiscard")), 0);
    EXPECT_EQ(table.g_iTimeouts, 0);
    EXPECT_FALSE(net->g_vTurnTimer);
}
