#pragma once

#include "video/RelayProtocol.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <map>
#include <memory>
#include <vector>

// The relay: clients log in with their account name and ask for a peer on
// a channel of theirs; when two clients have asked for each other, both
// channels are paired (state 14) and Format, Mode and Frame messages on one
// are forwarded to the other under the other's channel number. A peer that
// closes its channel, logs out or goes away leaves its partner's channel
// at state 1. A second login under a name already logged in replaces the
// first connection. Names are not checked against the game server: the
// relay trusts the name a client gives.
class RelayHub final : public QObject {
public:
    static constexpr int kMaxClients = 256;
    static constexpr int kMaxChannels = 16;

    RelayHub() = default;
    ~RelayHub() override;

    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    int clientCount() const { return static_cast<int>(m_peers.size()); }

private:
    struct Peer;
    struct Link {
        QString wanted;
        Peer* partner = nullptr;
        std::uint8_t partnerChannel = 0;
    };
    struct Peer {
        QPointer<QTcpSocket> socket;
        relay::Reader reader;
        QString name;
        bool loggedIn = false;
        std::map<std::uint8_t, Link> channels;
    };

    void accept();
    void read(Peer& p);
    void handle(Peer& p, const relay::Message& m);
    void drop(Peer* p);
    void pair(Peer& p);
    void unlink(Peer& p, std::uint8_t channel);
    void unlinkAll(Peer& p);
    static void send(Peer& p, const relay::Message& m);

    QTcpServer m_server;
    std::vector<std::unique_ptr<Peer>> m_peers;
};
