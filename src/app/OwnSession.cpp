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
    : table(table)
    , pictures(pictures)
    , dialogs(pictures, RosterEvents(roster))
    , handDisplay(handRest)
    , rosterDisplay(table, rosterRest)
    , hand(table, svc, handDisplay)
    , roster(table, svc, rosterDisplay)
    , commands(hand, roster)
    , services(roster, servicesRest)
    , view(table, dialogs)
    , session(table, svc, commands, services, view)
    , starter(session)
{
    hand.attach(session);
    roster.attach(session);
}

void OwnSession::attach(MainForm& form, NamedWindows& windows)
{
    dialogs.attach(form);
    adPanel = std::make_unique<WebTablePanel>(form.c.WebBrowser1);
    shufflePanel = std::make_unique<WebTablePanel>(form.c.WebBrowser2);
    window = std::make_unique<TableWindowControls>(
        form, form.c, dialogs, pictures, table, windows, TableWindowControls::Panels {adPanel.get(), shufflePanel.get()});
    handDisplay.attach(*window);
    rosterDisplay.attach(*window);
    services.attach(*window);
    view.attach(*window);
}
