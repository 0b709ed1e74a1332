#include "app/OwnSession.h"

#include "app/MainForm.h"

namespace {

// The dialogs exist before the session; their buttons reach its roster
// commands only once clicked.
LeaveDialogEvents RosterEvents(ServerSession& session)
{
    return LeaveDialogEvents {
        [&session] { session.roster().LeaveNoticeOk(); },
        [&session] { session.roster().LeaveNoticeCancel(); },
        [&session] { session.roster().ExitDialogLoad(); },
        [&session] { session.roster().ExitDialogOk(); },
        [&session] { session.roster().ExitDialogCancel(); },
    };
}

}  // namespace

OwnSession::OwnSession(
    TableState& table, Services svc, PictureResources& pictures, MainForm& form, NamedWindows& windows)
    : dialogs(pictures, form, RosterEvents(session))
    , adPanel(form.c.WebBrowser1)
    , shufflePanel(form.c.WebBrowser2)
    , window(form, form.c, dialogs, pictures, table, windows, TableWindowControls::Panels {&adPanel, &shufflePanel})
    , handDisplay(window, handRest)
    , rosterDisplay(table, window, rosterRest)
    , services(window, servicesRest)
    , view(table, window)
    , session(table, svc, handDisplay, rosterDisplay, services, view)
    , starter(session)
{
}
