#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The peer transport: channels 1..UserCount, each carrying one other player
// through the relay. A channel reads 0 or less when free, below 10 while not
// connected, 10 or more once connected. A read that fails gives no value.
class VideoTransport {
public:
    // The first channel state of a connected channel.
    static constexpr std::int16_t kConnected = 10;

    virtual ~VideoTransport() = default;

    virtual void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) = 0;
    virtual std::int16_t UserCount() const = 0;
    virtual void LoginServer(const QString& account) = 0;
    virtual void LogoutServer() = 0;

    virtual std::optional<std::int16_t> ChannelState(int channel) const = 0;
    virtual std::optional<QString> UserID(int channel) const = 0;
    virtual void ConnectUser(int channel, const QString& account) = 0;
    virtual void DisconnectUser(int channel) = 0;

    virtual void SendFormat(int channel, std::int32_t format) = 0;
    virtual void SendMode(int channel, std::int16_t mode) = 0;
    virtual void SendFrame(int channel, const QByteArray& frame) = 0;

    // Events, on the user-interface thread. A transport may report a burst
    // of one channel's PeerState as its first and its newest, so that a
    // storm costs one answer an interval.
    std::function<void(int channel, const QByteArray& data)> FrameArrival;
    std::function<void(int state)> ServerState;
    std::function<void(int channel, int state)> PeerState;
};
