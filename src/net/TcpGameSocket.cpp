#include "net/TcpGameSocket.h"

namespace {
// Bytes Qt may hold unread. A full receive ring stops taking bytes; this bound
// then lets TCP flow control hold the server back instead of Qt's buffer growing.
constexpr qint64 kSocketReadBuffer = 64 * 1024;

constexpr int kErrNotConnected = 10057;
constexpr int kErrRefused = 10061;
constexpr int kErrTimedOut = 11053;

int errorNumber(QAbstractSocket::SocketError e)
{
    switch (e) {
    case QAbstractSocket::ConnectionRefusedError:
    // A host that cannot be looked up is a connection that cannot be made.
    case QAbstractSocket::HostNotFoundError:
        return kErrRefused;
    case QAbstractSocket::SocketTimeoutError:
        return kErrTimedOut;
    case QAbstractSocket::NetworkError:
        return kErrNotConnected;
    default:
        // The peer closing is reported through closed(), not as a failure.
        return 0;
    }
}
}

TcpGameSocket::TcpGameSocket(QObject* parent) : GameSocket(parent)
{
    m_socket.setReadBufferSize(kSocketReadBuffer);
    connect(&m_socket, &QTcpSocket::connected, this, &GameSocket::connected);
    connect(&m_socket, &QTcpSocket::readyRead, this, &GameSocket::dataArrived);
    connect(&m_socket, &QTcpSocket::disconnected, this, &GameSocket::closed);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError)
            emit failed(errorNumber(e));
    });
}

void TcpGameSocket::connectToHost(const QString& host, quint16 port)
{
    m_socket.abort();
    m_socket.connectToHost(host, port);
}

void TcpGameSocket::close()
{
    m_socket.disconnectFromHost();
}

void TcpGameSocket::abort()
{
    m_socket.abort();
}

bool TcpGameSocket::isConnected() const
{
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

bool TcpGameSocket::isIdle() const
{
    return m_socket.state() == QAbstractSocket::UnconnectedState;
}

qint64 TcpGameSocket::bytesAvailable() const
{
    return m_socket.bytesAvailable();
}

QByteArray TcpGameSocket::read(qint64 maxBytes)
{
    return m_socket.read(maxBytes);
}

void TcpGameSocket::write(const QByteArray& bytes)
{
    if (isConnected())
        m_socket.write(bytes);
}
