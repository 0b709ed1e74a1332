#pragma once

#include "platform/HallLink.h"

struct SessionContext;

// The hall's messages to the main window: the status query, the two leave
// requests and the request to connect again. Any other message goes on to the
// window.
class HallRequests {
public:
    explicit HallRequests(SessionContext& ctx) : m_ctx(ctx) {}

    void MainWndProc(const HallMessage& message);

private:
    void StatusQuery();
    void LeaveRequest();
    void LeaveNow();
    void ConnectAgain();

    SessionContext& m_ctx;
};
