/*
 * Runs a SOCKS5 stub for one client at a time. onConnection takes each new socket as the client,
 * dropping the previous client and its relay, and starts the handshake at the Offer stage. onData
 * gathers the client's bytes in m_inbox and uses requestLength to cut whole requests from its
 * front. It records each request in m_requests, answers it from the script through reply, and
 * moves the stage from Offer to Auth (only when the method reply picks method 2), then to Connect
 * and then to Relay. In Relay, client bytes go straight to the relay socket and the relay's bytes
 * go back to that same client.
 */
#include "Socks5Stub.h"

#include <QTcpSocket>

Socks5Stub::Socks5Stub(Script script, QObject* parent) : QObject(parent), m_script(std::move(script))
{
    connect(&m_server, &QTcpServer::newConnection, this, &Socks5Stub::onConnection);
}

bool Socks5Stub::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void Socks5Stub::onConnection()
{
    // Drains every pending connection, so when several wait at once only the last one taken stays
    // as the client.
    while (QTcpSocket* s = m_server.nextPendingConnection()) {
        ++m_connections;
        s->setParent(this);
        // An earlier client is aborted but not deleted; setParent above keeps it owned by this
        // object.
        if (m_client != nullptr)
            m_client->abort();
        if (m_relay != nullptr) {
            m_relay->abort();
            m_relay->deleteLater();
            m_relay = nullptr;
        }
        m_client = s;
        m_inbox.clear();
        // Each new client restarts the handshake with an empty inbox, so bytes left by a dropped
        // client are never parsed as this one's request.
        m_stage = Stage::Offer;
        connect(s, &QTcpSocket::readyRead, this, &Socks5Stub::onData);
    }
}

int Socks5Stub::requestLength() const
{
    const QByteArray& b = m_inbox;
    auto at = [&b](int i) { return static_cast<unsigned char>(b[i]); };
    switch (m_stage) {
    case Stage::Offer:
        // Offer is VER, NMETHODS, then NMETHODS method bytes; for example 05 02 00 02 gives 2 + 2
        // = 4.
        return b.size() >= 2 && b.size() >= 2 + at(1) ? 2 + at(1) : 0;
    case Stage::Auth: {
        if (b.size() < 2)
            return 0;
        int ulen = at(1);
        if (b.size() < 3 + ulen)
            return 0;
        // Username/password request is VER, ULEN, user, PLEN, password; a 3-byte user and 4-byte
        // password give 3 + 3 + 4 = 10.
        int total = 3 + ulen + at(2 + ulen);
        return b.size() >= total ? total : 0;
    }
    case Stage::Connect: {
        if (b.size() < 5)
            return 0;
        // Type 1 takes 4 address bytes and type 4 takes 16; any other type is read as a name with
        // its length at index 4, so a 9-byte name gives 4 + 10 + 2 = 16 with the port.
        int addr = at(3) == 1 ? 4 : at(3) == 4 ? 16 : 1 + at(4);
        int total = 4 + addr + 2;
        return b.size() >= total ? total : 0;
    }
    case Stage::Relay:
        return 0;
    }
    return 0;
}

void Socks5Stub::reply(const QByteArray& bytes)
{
    // Split mode makes each byte its own write, waiting up to 100 ms for it to leave before the
    // next.
    if (!m_script.split) {
        m_client->write(bytes);
        m_client->flush();
        return;
    }
    for (char c : bytes) {
        m_client->write(&c, 1);
        m_client->flush();
        m_client->waitForBytesWritten(100);
    }
}

void Socks5Stub::onData()
{
    auto* sender = qobject_cast<QTcpSocket*>(QObject::sender());
    // Signals from an aborted earlier client still arrive and are ignored here.
    if (sender != m_client)
        return;
    m_inbox += m_client->readAll();
    // Loops because one read can hold several requests, such as an offer and a CONNECT sent
    // together.
    while (m_client != nullptr) {
        if (m_stage == Stage::Relay) {
            // Without a relay, client data after the CONNECT reply is dropped.
            if (m_relay != nullptr && !m_inbox.isEmpty())
                m_relay->write(m_inbox);
            m_inbox.clear();
            return;
        }
        int n = requestLength();
        if (n == 0)
            return;
        QByteArray request = m_inbox.left(n);
        m_inbox.remove(0, n);
        m_requests.append(request);
        if (m_stage == Stage::Offer) {
            reply(m_script.methodReply);
            // Method 2 (username/password) means an auth request comes next; any other choice, or
            // a reply shorter than 2 bytes, expects CONNECT at once.
            m_stage = m_script.methodReply.size() >= 2 && m_script.methodReply[1] == 2 ? Stage::Auth : Stage::Connect;
        } else if (m_stage == Stage::Auth) {
            reply(m_script.authReply);
            m_stage = Stage::Connect;
        } else {
            if (m_script.closeOnConnect) {
                m_client->abort();
                // Clearing m_client makes later readyRead signals from the aborted socket fail the
                // sender check.
                m_client = nullptr;
                return;
            }
            // In split mode the appended game bytes also go out one byte per write.
            reply(m_script.connectReply + m_script.afterConnect);
            m_stage = Stage::Relay;
            if (!m_script.relayHost.isEmpty()) {
                m_relay = new QTcpSocket(this);
                // The lambdas capture this client, so once a newer client replaces it, relay data
                // and hang-ups are no longer passed to it.
                QTcpSocket* client = m_client;
                connect(m_relay, &QTcpSocket::readyRead, this, [this, client] {
                    if (client == m_client && m_relay != nullptr)
                        client->write(m_relay->readAll());
                });
                connect(m_relay, &QTcpSocket::disconnected, this, [this, client] {
                    if (client == m_client)
                        client->disconnectFromHost();
                });
                connect(client, &QTcpSocket::disconnected, m_relay, &QTcpSocket::disconnectFromHost);
                m_relay->connectToHost(m_script.relayHost, m_script.relayPort);
            }
        }
    }
}
