#include "app/OwnSession.h"

#include "app/MainForm.h"

namespace {

LeaveDialogEvents RosterEvents(RosterCommands& roster)
{
    return LeaveDialogEvents {
        [&roster] { roster.LeaveNoticeOk(); },
        [&roster] { roster.LeaveNoticeCancel(); },
        [&roster] { roster.ExitDialogLoad(); },
        [&roster] { roster.ExitDialogOk(); },
        [&roster] { roster.ExitDialogCancel(); },
    };
}

}  // namespace

OwnSession::OwnSession(TableState& table, Services svc, PictureResources& pictures)
    : dialogs(pictures, RosterEvents(roster))
    , handDisplay(table, pictures, dialogs, handRest)
    , rosterDisplay(table, pictures, dialogs, rosterRest)
    , hand(table, svc, handDisplay)
    , roster(table, svc, rosterDisplay)
    , commands(hand, roster)
    , services(roster, pictures, dialogs, servicesRest)
    , view(table, pictures, dialogs)
    , session(table, svc, commands, services, view)
    , starter(session)
{
    hand.attach(session);
    roster.attach(session);
}

void OwnSession::attach(MainForm& form)
{
    dialogs.attach(form);
    handDisplay.attach(form);
    rosterDisplay.attach(form);
    services.attach(form);
    view.attach(form);
}
