/*
 * Checks how long leaving the table waits for its socket to close. It uses a socket double whose
 * peer either finishes the close at once or never does. The wait is measured on the test services'
 * clock.
 */
#include "NetFixture.h"

namespace {

// A connection whose peer may never finish the close: after close() the
// socket stays in its closing state until it is dropped.
class LingeringSocket final : public GameSocket {
public:
    // peerCloses decides whether close() reaches Idle at once or stays in Closing until abort().
    explicit LingeringSocket(bool peerCloses) : m_peerCloses(peerCloses) {}

    // Connects at once and emits connected() synchronously, so session.start leaves the socket
    // connected without an event loop.
    void connectToHost(const QString&, quint16) override
    {
        m_state = State::Connected;
        emit connected();
    }
    void close() override
    {
        if (m_state == State::Connected)
            m_state = m_peerCloses ? State::Idle : State::Closing;
    }
    void abort() override
    {
        // Records only an abort that cuts short a close still in progress; an abort on an idle or
        // connected socket leaves the flag false.
        if (m_state == State::Closing)
            droppedWhileClosing = true;
        m_state = State::Idle;
    }
    bool isConnected() const override { return m_state == State::Connected; }
    bool isIdle() const override { return m_state == State::Idle; }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray read(qint64) override { return {}; }
    void write(const QByteArray&) override {}

    bool droppedWhileClosing = false;

private:
    enum class State { Idle, Connected, Closing };
    bool m_peerCloses;
    State m_state = State::Idle;
};

}

// Leaving the table waits for the socket to close at most the 2 s limit, then
// drops it; a peer that closes at once costs no wait.
TEST(CloseLimit, PeerThatDoesNotCloseIsDroppedAfterTheLimit)
{
    struct Case {
        const char* name;
        bool peerCloses;
        bool dropped;
        std::int64_t minWaitMs;
        std::int64_t maxWaitMs;
    };
    // A peer that closes needs no wait, exactly 0 ms; one that never closes is waited for over the
    // 2000 ms limit, with at most 20 ms more, and is then aborted.
    const Case cases[] = {
        {"peer closes", true, false, 0, 0},
        {"peer never closes", false, true, 2000, 2020},
    };
    for (const Case& c : cases) {
        TestServices ts;
        Recorders rec;
        LoggingHallPoster hall {rec.log.calls};
        TableState table;
        table.g_sHallTitle = QStringLiteral("hall");
        auto socket = std::make_unique<LingeringSocket>(c.peerCloses);
        LingeringSocket* sock = socket.get();
        Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
        ServerSession session(table, svc, rec.subsystems(), std::move(socket), SessionTimings {});
        ConnectionSettings s;
        s.account = "player1";
        s.loginKey = "k3y";
        s.serverHost = QStringLiteral("127.0.0.1");
        s.serverPort = 4000;
        session.start(s);
        ASSERT_TRUE(sock->isConnected()) << c.name;

        const std::int64_t before = ts.clock.steadyMs();
        // The wait happens inside ResetTable, and its length is read from ts.clock before and
        // after.
        ServerSessionProbe(session).exit().ResetTable();
        const std::int64_t waited = ts.clock.steadyMs() - before;

        // Either way the socket ends idle: by the peer's close, or by the abort after the limit.
        EXPECT_TRUE(sock->isIdle()) << c.name;
        EXPECT_EQ(sock->droppedWhileClosing, c.dropped) << c.name;
        EXPECT_GE(waited, c.minWaitMs) << c.name;
        EXPECT_LE(waited, c.maxWaitMs) << c.name;
    }
}
