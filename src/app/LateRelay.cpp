/*
 * Forwards each transport call to a real transport that make() builds from the factory. Until then
 * each call does nothing, UserCount answers 0 and the channel queries answer nullopt. The real
 * transport's three events are rerouted through this object's own callbacks.
 */
#include "app/LateRelay.h"

void LateRelay::make()
{
    // A second call, or a call with no factory, changes nothing, so make() may be called more than
    // once.
    if (m_relay || !m_make)
        return;
    m_relay = m_make();
    // Each forwarder reads this object's callback when the event arrives. A callback set after
    // make() still receives events, and an unset one drops them.
    m_relay->FrameArrival = [this](int channel, const QByteArray& data) {
        if (FrameArrival)
            FrameArrival(channel, data);
    };
    m_relay->ServerState = [this](int state) {
        if (ServerState)
            ServerState(state);
    };
    m_relay->PeerState = [this](int channel, int state) {
        if (PeerState)
            PeerState(channel, state);
    };
}

void LateRelay::SetRelay(const QString& VideoServer, std::int32_t VideoPort, std::int16_t UserCount)
{
    if (m_relay)
        m_relay->SetRelay(VideoServer, VideoPort, UserCount);
}

std::int16_t LateRelay::UserCount() const
{
    return m_relay ? m_relay->UserCount() : 0;
}

void LateRelay::LoginServer(const QString& account)
{
    if (m_relay)
        m_relay->LoginServer(account);
}

void LateRelay::LogoutServer()
{
    if (m_relay)
        m_relay->LogoutServer();
}

std::optional<std::int16_t> LateRelay::ChannelState(int channel) const
{
    return m_relay ? m_relay->ChannelState(channel) : std::nullopt;
}

std::optional<QString> LateRelay::UserID(int channel) const
{
    return m_relay ? m_relay->UserID(channel) : std::nullopt;
}

void LateRelay::ConnectUser(int channel, const QString& account)
{
    if (m_relay)
        m_relay->ConnectUser(channel, account);
}

void LateRelay::DisconnectUser(int channel)
{
    if (m_relay)
        m_relay->DisconnectUser(channel);
}

void LateRelay::SendFormat(int channel, std::int32_t format)
{
    if (m_relay)
        m_relay->SendFormat(channel, format);
}

void LateRelay::SendMode(int channel, std::int16_t mode)
{
    if (m_relay)
        m_relay->SendMode(channel, mode);
}

void LateRelay::SendFrame(int channel, const QByteArray& frame)
{
    if (m_relay)
        m_relay->SendFrame(channel, frame);
}
