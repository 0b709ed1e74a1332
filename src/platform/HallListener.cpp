/*
 * Receives hall-link records. A QLocalServer on the title's path accepts connections, drops those
 * from another uid, and keeps a byte buffer per socket in m_pending until whole records can go to
 * the handler. A buffer is removed on disconnect or close.
 */
#include "platform/HallListener.h"

#include <QFile>
#include <QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace {
bool peerIsSameUser(QLocalSocket* socket)
{
    ucred cred {};
    socklen_t len = sizeof(cred);
    auto fd = static_cast<int>(socket->socketDescriptor());
    // SO_PEERCRED gives the connecting process's credentials. A missing descriptor or a failed
    // lookup is refused.
    if (fd < 0 || ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

bool someoneListens(const QString& path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    // waitForConnected(0) does not wait, so a listener that does not answer at once counts as
    // absent.
    bool up = probe.state() == QLocalSocket::ConnectedState || probe.waitForConnected(0);
    probe.abort();
    return up;
}
}

HallListener::HallListener(Handler handler, QObject* parent) : QObject(parent), m_handler(std::move(handler))
{
    // Limits access to the socket to the current user.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HallListener::accept);
}

HallListener::~HallListener()
{
    close();
}

bool HallListener::listen(const QString& title)
{
    QString path = halllink::socketPathForTitle(title);
    if (path.isEmpty())
        return false;
    // The file is removed only when nobody answers, so a live window with the same title is never
    // displaced.
    if (QFile::exists(path)) {
        if (someoneListens(path))
            return false;
        QLocalServer::removeServer(path);
    }
    return m_server.listen(path);
}

void HallListener::close()
{
    m_server.close();
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it)
        it.key()->deleteLater();
    m_pending.clear();
}

void HallListener::accept()
{
    // Drains every queued connection on each signal.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (!peerIsSameUser(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_pending.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            // A final read on disconnect takes bytes still buffered before the socket is dropped.
            readFrom(socket);
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // Reads at once, in case data arrived before readyRead was connected.
        readFrom(socket);
    }
}

void HallListener::readFrom(QLocalSocket* socket)
{
    auto it = m_pending.find(socket);
    // A socket no longer in m_pending, e.g. after close, is ignored.
    if (it == m_pending.end())
        return;
    it.value() += socket->readAll();
    // A partial record stays in the socket's buffer until more bytes arrive.
    std::vector<HallMessage> messages = halllink::takeRecords(it.value());
    for (const HallMessage& m : messages)
        m_handler(m);
}
