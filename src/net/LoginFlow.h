#pragma once

#include <QByteArray>

struct SessionContext;

enum class ConnectOrigin { StartUp, Hall, Reconnect };

// The login frame and its sending, the connect step of every connection, the
// reconnect frame, and the replies to both.
class LoginFlow {
public:
    explicit LoginFlow(SessionContext& ctx) : m_ctx(ctx) {}

    // Builds the login frame and wipes the caller's key; then connects.
    void StartUp(const QByteArray& account, QByteArray& loginKey);
    void ConnectStep(ConnectOrigin origin);
    void ReconnectServer();
    // The login frame, or the reconnect frame after a reconnect attempt,
    // straight to the socket: always the first frame of a connection.
    void SendSessionFrame();

    void OnLoginReply();
    void OnReconnectReply();

private:
    void LoginRefused(int result);

    SessionContext& m_ctx;
};
