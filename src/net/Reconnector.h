#pragma once

#include <QObject>
#include <QTimer>

class LoginFlow;
class TableExit;
struct SessionContext;

// The silent reconnection, loaded by the connection watch when the link is
// lost: one attempt every reconnect interval, the first one interval after the
// loss; gives up after the last attempt. The attempt count survives a
// connection that is accepted and then lost again before the server confirms
// the session, so a peer that accepts and closes cannot keep it going for ever.
class Reconnector final : public QObject {
    Q_OBJECT
public:
    Reconnector(SessionContext& ctx, LoginFlow& login, TableExit& exit);

    void Load();
    // Stops the attempts: an attempt's socket is connected and watched by the
    // link watch, the attempts gave up, or the program shuts down.
    void Unload();
    bool Active() const { return m_active; }
    // One tick of the attempt timer; public for tests.
    void CountTick();

private:
    void StartTick();
    void GiveUp();

    SessionContext& m_ctx;
    LoginFlow& m_login;
    TableExit& m_exit;
    QTimer m_startTimer;
    QTimer m_countTimer;
    bool m_active = false;
};
