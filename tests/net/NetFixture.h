#pragma once

#include "net/ServerSession.h"
#include "support/Recorders.h"
#include "support/ServerSessionProbe.h"
#include "support/TestServices.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <vector>

// A socket whose bytes the test scripts. Writes are kept whole, one per call.
class ScriptedSocket final : public GameSocket {
public:
    explicit ScriptedSocket(QStringList* log) : m_log(log) {}

    void connectToHost(const QString& host, quint16 port) override
    {
        ++connects;
        lastHost = host;
        lastPort = port;
        m_connected = autoConnect;
        m_idle = !autoConnect;
        inbox.clear();
        if (autoConnect)
            emit connected();
    }
    void close() override { drop(); }
    void abort() override { drop(); }
    bool isConnected() const override { return m_connected; }
    bool isIdle() const override { return m_idle; }
    qint64 bytesAvailable() const override { return inbox.size(); }
    QByteArray read(qint64 maxBytes) override
    {
        QByteArray out = inbox.left(maxBytes);
        inbox.remove(0, out.size());
        return out;
    }
    void write(const QByteArray& bytes) override
    {
        if (!m_connected)
            return;
        writes.push_back(bytes);
        if (m_log != nullptr)
            m_log->append(bytes.size() == 272 ? QStringLiteral("write cmd %1").arg(static_cast<std::uint8_t>(bytes[3]))
                                              : QStringLiteral("write %1 bytes").arg(bytes.size()));
    }

    void deliver(const QByteArray& bytes)
    {
        inbox += bytes;
        emit dataArrived();
    }
    void peerClose()
    {
        drop();
        emit closed();
    }
    // Frames written (272-byte writes), by command byte.
    std::vector<int> frameCommands() const
    {
        std::vector<int> out;
        for (const QByteArray& w : writes)
            if (w.size() == 272)
                out.push_back(static_cast<std::uint8_t>(w[3]));
        return out;
    }

    bool autoConnect = true;
    int connects = 0;
    QString lastHost;
    quint16 lastPort = 0;
    QByteArray inbox;
    std::vector<QByteArray> writes;

private:
    void drop()
    {
        m_connected = false;
        m_idle = true;
    }
    QStringList* m_log;
    bool m_connected = false;
    bool m_idle = true;
};

// Records posts into the same call log as the recorders, so order across
// socket, hall and table shows in one list.
class LoggingHallPoster final : public HallPoster {
public:
    explicit LoggingHallPoster(QStringList& log) : m_log(log) {}
    bool windowExists(const QString&) override { return hallUp; }
    bool post(const QString&, const std::vector<HallMessage>& messages) override
    {
        if (!hallUp)
            return false;
        for (const HallMessage& m : messages) {
            posts.push_back(m);
            m_log.append(QStringLiteral("post 0x%1").arg(m.msg, 0, 16));
        }
        return true;
    }
    int count(std::uint32_t msg) const
    {
        int n = 0;
        for (const HallMessage& m : posts)
            n += m.msg == msg ? 1 : 0;
        return n;
    }
    bool hallUp = true;
    std::vector<HallMessage> posts;

private:
    QStringList& m_log;
};

Frame MakeFrame(int cmd, std::uint8_t seat = 0, std::array<std::int16_t, 4> values = {});
QByteArray Bytes(const Frame& f);
Frame FrameOf(const QByteArray& bytes);

// A session over a scripted socket, recording subsystems and a virtual
// clock. Socket writes, hall posts and the subsystems' calls share one log,
// so order across them shows in one list.
class NetFixture : public ::testing::Test {
protected:
    NetFixture();

    void StartDirect(ConnectionSettings s = {});
    // Runs passes until the predicate holds or n passes are done; returns the passes run.
    int Passes(int n, const std::function<bool()>& until = {});
    // Delivers frames and runs passes until all are dispatched.
    void Receive(const std::vector<Frame>& frames);
    // Logs in: connect step, login frame, LOGIN_OK reply dispatched.
    void LogIn();
    // Deal frames handled: every deal the hand flow takes links the video peers.
    int Deals() const { return log.count(QStringLiteral("ConnectVideoPeers")); }

    TestServices ts;
    Recorders rec;
    CallLog& log = rec.log;
    LoggingHallPoster hall {log.calls};
    ScriptedSocket* sock = nullptr;
    TableState table;
    SessionTimings timings;
    std::unique_ptr<ServerSession> session;
    SessionState* net = nullptr;
};
