#pragma once

#include "video/CaptureSource.h"
#include "video/VideoTransport.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>

#include <map>
#include <vector>

// A scripted transport: channel states and names are set by the test, a
// channel can be made to fail its reads, and every call is recorded as a
// line ("ConnectUser 3 bob", "SendFrame 1 <size>").
class FakeVideoTransport final : public VideoTransport {
public:
    struct Channel {
        std::int16_t state = 0;
        QString user;
        bool failStateRead = false;
        bool failUserRead = false;
    };

    void SetRelay(const QString& host, std::int32_t port, std::int16_t count) override
    {
        calls << QString("SetRelay %1 %2 %3").arg(host).arg(port).arg(count);
        userCount = count;
    }
    std::int16_t UserCount() const override { return userCount; }
    void LoginServer(const QString& account) override { calls << "LoginServer " + account; }
    void LogoutServer() override
    {
        calls << "LogoutServer";
        for (auto& [n, c] : channels)
            c = Channel {};
        if (onLogout)
            onLogout();
    }
    std::optional<std::int16_t> ChannelState(int n) const override
    {
        const Channel c = at(n);
        if (c.failStateRead)
            return std::nullopt;
        return c.state;
    }
    std::optional<QString> UserID(int n) const override
    {
        const Channel c = at(n);
        if (c.failUserRead)
            return std::nullopt;
        return c.user;
    }
    void ConnectUser(int n, const QString& account) override
    {
        calls << QString("ConnectUser %1 %2").arg(n).arg(account);
        channels[n].user = account;
        channels[n].state = 1;
    }
    void DisconnectUser(int n) override
    {
        calls << QString("DisconnectUser %1").arg(n);
        channels[n] = Channel {};
    }
    void SendFormat(int n, std::int32_t f) override { calls << QString("SendFormat %1 %2").arg(n).arg(f); }
    void SendMode(int n, std::int16_t m) override { calls << QString("SendMode %1 %2").arg(n).arg(m); }
    void SendFrame(int n, const QByteArray& frame) override
    {
        calls << QString("SendFrame %1 %2").arg(n).arg(frame.size());
        sent.push_back({n, frame});
    }

    // Lines of `calls` that start with `prefix`.
    QStringList callsOf(const QString& prefix) const { return calls.filter(QRegularExpression("^" + prefix)); }
    // Called at each logout, to look at the rest of the program at that moment.
    std::function<void()> onLogout;

    std::int16_t userCount = 3;
    std::map<int, Channel> channels;
    QStringList calls;
    std::vector<std::pair<int, QByteArray>> sent;

private:
    Channel at(int n) const
    {
        const auto it = channels.find(n);
        return it == channels.end() ? Channel {} : it->second;
    }
};

// A capture source that gives whatever start result the test chooses and
// sends frames only when told.
class FakeCapture final : public CaptureSource {
public:
    int Start() override
    {
        ++starts;
        running = startResult == 0;
        return startResult;
    }
    void Stop() override
    {
        ++stops;
        running = false;
        if (onStop)
            onStop();
    }
    void emitFrame(const QByteArray& frame)
    {
        if (FrameCaptured)
            FrameCaptured(frame);
    }

    int startResult = 0;
    int starts = 0;
    int stops = 0;
    bool running = false;
    std::function<void()> onStop;
};
