#pragma once

#include "platform/HallLink.h"

class FrameTransport;
class LoginFlow;
class TableExit;
struct SessionContext;

// The hall's messages to the main window: the status query, the two leave
// requests and the request to connect again. Any other message goes on to the
// window.
class HallRequests {
public:
    HallRequests(SessionContext& ctx, FrameTransport& transport, LoginFlow& login, TableExit& exit)
        : m_ctx(ctx), m_transport(transport), m_login(login), m_exit(exit)
    {
    }

    void MainWndProc(const HallMessage& message);

private:
    void StatusQuery();
    void LeaveRequest();
    void LeaveNow();
    void ConnectAgain();

    SessionContext& m_ctx;
    FrameTransport& m_transport;
    LoginFlow& m_login;
    TableExit& m_exit;
};
