#pragma once

#include "app/NetSessionStarter.h"
#include "app/WebTablePanel.h"
#include "ui/TableDialogs.h"
#include "app/WindowHandDisplay.h"
#include "app/WindowRosterDisplay.h"
#include "app/WindowSessionView.h"
#include "app/WindowTableServices.h"
#include "common/Services.h"
#include "net/HandCommands.h"
#include "net/HandDisplayStandIn.h"
#include "net/RosterCommands.h"
#include "net/RosterDisplayStandIn.h"
#include "net/ServerSession.h"
#include "net/SessionCommands.h"
#include "net/StandInPeers.h"
#include "ui/TableWindowControls.h"

#include <memory>

class MainForm;
class NamedWindows;
class PictureResources;
struct TableState;

// The process's own session: the server session with the table's command
// handlers, over the table window. The window parts act on the form once it
// is attached; the subsystems not built yet are stand-ins whose records are
// bounded. The client owns one.
struct OwnSession {
    OwnSession(TableState& table, Services services, PictureResources& pictures);
    OwnSession(const OwnSession&) = delete;
    OwnSession& operator=(const OwnSession&) = delete;

    // Once the window exists: the table window over its controls.
    void attach(MainForm& form, NamedWindows& windows);

    // What the window does not show yet.
    HandDisplayStandIn handRest;
    RosterDisplayStandIn rosterRest;
    StandInPeers servicesRest;

    TableState& table;
    PictureResources& pictures;
    TableDialogs dialogs;
    std::unique_ptr<WebTablePanel> adPanel;
    std::unique_ptr<WebTablePanel> shufflePanel;
    std::unique_ptr<TableWindowControls> window;
    WindowHandDisplay handDisplay;
    WindowRosterDisplay rosterDisplay;
    HandCommands hand;
    RosterCommands roster;
    SessionCommands commands;
    WindowTableServices services;
    WindowSessionView view;
    ServerSession session;
    NetSessionStarter starter;
};
