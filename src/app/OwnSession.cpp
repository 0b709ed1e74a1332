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

OwnSession::OwnSession(TableState& table, Services svc, PictureResources& pictures)
    : dialogs(pictures, RosterEvents(session))
    , handDisplay(table, pictures, dialogs, handRest)
    , rosterDisplay(table, pictures, dialogs, rosterRest)
    , services(pictures, dialogs, servicesRest)
    , view(table, pictures, dialogs)
    , session(table, svc, handDisplay, rosterDisplay, services, view)
    , starter(session)
{
}

void OwnSession::attach(MainForm& form)
{
    dialogs.attach(form);
    handDisplay.attach(form);
    rosterDisplay.attach(form);
    services.attach(form);
    view.attach(form);
}
