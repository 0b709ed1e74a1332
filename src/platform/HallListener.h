#pragma once

#include "platform/HallLink.h"

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>

#include <functional>

class QLocalSocket;

// Listens for hall-link records under a window's title. Connections from
// another user are refused by their peer credentials.
class HallListener final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const HallMessage&)>;

    explicit HallListener(Handler handler, QObject* parent = nullptr);
    ~HallListener() override;

    // False when the per-user folder is unusable or another window with the
    // same title already listens. A socket file left by an ended process is
    // replaced.
    bool listen(const QString& title);
    void close();
    QString path() const { return m_server.fullServerName(); }

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    Handler m_handler;
    QLocalServer m_server;
    QHash<QLocalSocket*, QByteArray> m_pending;
};
