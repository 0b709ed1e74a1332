#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The one TCP stream to the game server (or to the SOCKS5 proxy in front of
// it). An interface so the transport, the proxy exchange and the dispatcher
// can run over scripted bytes as well as over a real connection.
class GameSocket : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void connectToHost(const QString& host, quint16 port) = 0;
    // Sends what is still buffered, then closes.
    virtual void close() = 0;
    // Drops the connection at once.
    virtual void abort() = 0;
    virtual bool isConnected() const = 0;
    // No connection, not even one being opened or closed.
    virtual bool isIdle() const = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual void write(const QByteArray& bytes) = 0;

signals:
    void connected();
    void dataArrived();
    // The peer closed the connection.
    void closed();
    // A socket failure, as one of the error numbers the client knows (10057 not
    // connected, 10058 shut down, 10061 refused, 11053 timed out) or 0 for any other.
    void failed(int number);
};
