#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// A scripted SOCKS5 proxy for what a real one will not do: replies split into
// single bytes, refusal codes, game bytes glued to the CONNECT reply. It
// answers each request with the configured bytes and, after a successful
// CONNECT reply, relays to the target when one is set.
class Socks5Stub final : public QObject {
    Q_OBJECT
public:
    struct Script {
        QByteArray methodReply = QByteArray("\x05\x00", 2);
        QByteArray authReply = QByteArray("\x01\x00", 2);
        QByteArray connectReply = QByteArray("\x05\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10);
        // Sent in the same write as the CONNECT reply.
        QByteArray afterConnect;
        // Every reply written one byte at a time.
        bool split = false;
        // Close the connection instead of answering the CONNECT request.
        bool closeOnConnect = false;
        QString relayHost;
        quint16 relayPort = 0;
    };

    explicit Socks5Stub(Script script, QObject* parent = nullptr);

    bool listen(quint16 port = 0);
    quint16 port() const { return m_server.serverPort(); }
    // The requests received, in order, each as received (method offer, auth, connect).
    const QList<QByteArray>& requests() const { return m_requests; }
    int connections() const { return m_connections; }

private:
    enum class Stage { Offer, Auth, Connect, Relay };
    void onConnection();
    void onData();
    void reply(const QByteArray& bytes);
    // Length of the request at the front of m_inbox, or 0 while incomplete.
    int requestLength() const;

    Script m_script;
    QTcpServer m_server;
    QTcpSocket* m_client = nullptr;
    QTcpSocket* m_relay = nullptr;
    QByteArray m_inbox;
    Stage m_stage = Stage::Offer;
    QList<QByteArray> m_requests;
    int m_connections = 0;
};
