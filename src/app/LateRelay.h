#pragma once

#include "video/VideoTransport.h"

#include <functional>
#include <memory>

// The video relay's transport as the client is built with it. The real one
// is made only when start-up reads the video switch: making it reads the
// relay's secret, which may warn on the error output about the file that
// holds it, and a second instance, which start-up's first step ends, must
// not. Until it is made this is a transport given no relay: no channels,
// nothing sent.
class LateRelay final : public VideoTransport {
public:
    using Make = std::function<std::unique_ptr<VideoTransport>()>;
    explicit LateRelay(Make make) : m_make(std::move(make)) {}

    // Makes the real transport, the first time only; its events reach
    // whatever this transport's events are set to when they come.
    void make();

    void SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount) override;
    std::int16_t UserCount() const override;
    void LoginServer(const QString& account) override;
    void LogoutServer() override;

    std::optional<std::int16_t> ChannelState(int channel) const override;
    std::optional<QString> UserID(int channel) const override;
    void ConnectUser(int channel, const QString& account) override;
    void DisconnectUser(int channel) override;

    void SendFormat(int channel, std::int32_t format) override;
    void SendMode(int channel, std::int16_t mode) override;
    void SendFrame(int channel, const QByteArray& frame) override;

private:
    Make m_make;
    std::unique_ptr<VideoTransport> m_relay;
};
