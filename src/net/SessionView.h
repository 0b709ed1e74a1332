#pragma once

#include "platform/HallLink.h"

#include <QString>

// What the session shows or changes in the table window.
class SessionView {
public:
    virtual ~SessionView() = default;

    // The two system message lines Sysmsg(0..1).
    virtual void ClearSysmsg(int line) = 0;
    virtual void AddSysmsg(int line, const QString& text) = 0;
    // Whether Sysmsg(line) holds an entry, and its first entry ("" for none).
    virtual bool SysmsgHasEntry(int line) const = 0;
    virtual QString SysmsgEntry(int line) const = 0;
    // The advert panel; the address is already checked to be http or https.
    virtual void NavigateAdPanel(const QString& url) = 0;
    virtual void MinimizeMain() = 0;
    // The leave notice frmOtherExit: its text, and showing it topmost and
    // centred over the main window.
    virtual void SetLeaveNoticeText(const QString& text) = 0;
    virtual void ShowLeaveNotice() = 0;
    // The coin label Cash(position).
    virtual void SetCash(int position, const QString& text) = 0;
    // The ready button released with its start picture; countdown hidden.
    virtual void ResetReadyButton() = 0;
    // A hall message the session does not handle goes to the window.
    virtual void PassOnHallMessage(const HallMessage& message) = 0;
};
