#pragma once

// The player's answers to the leave notice and the exit dialog, as the
// table's windows hand them to the session. The server session implements it.
class LeaveAnswers {
public:
    virtual ~LeaveAnswers() = default;
    virtual void LeaveNoticeOk() = 0;
    virtual void LeaveNoticeCancel() = 0;
    virtual void ExitDialogLoad() = 0;
    virtual void ExitDialogOk() = 0;
    virtual void ExitDialogCancel() = 0;
};
