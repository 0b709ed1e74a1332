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

OwnSession::OwnSession(
    TableState& table, Services svc, PictureResources& pictures, MainForm& form, NamedWindows& windows)
    : dialogs(pictures, form, RosterEvents(roster))
    , adPanel(form.c.WebBrowser1)
    , shufflePanel(form.c.WebBrowser2)
    , window(form, form.c, dialogs, pictures, table, windows, TableWindowControls::Panels {&adPanel, &shufflePanel})
    , handDisplay(window, handRest)
    , rosterDisplay(table, window, rosterRest)
    , hand(table, svc, handDisplay)
    , roster(table, svc, rosterDisplay)
    , commands(hand, roster)
    , services(roster, window, servicesRest)
    , view(table, window)
    , session(table, svc, commands, services, view)
    , starter(session)
{
    hand.attach(session);
    roster.attach(session);
}
