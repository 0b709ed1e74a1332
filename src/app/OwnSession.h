#pragma once

#include "app/NetSessionStarter.h"
#include "app/WebTablePanel.h"
#include "app/WindowHandDisplay.h"
#include "app/WindowRosterDisplay.h"
#include "app/WindowSessionView.h"
#include "app/WindowTableServices.h"
#include "common/Services.h"
#include "net/HandDisplayStandIn.h"
#include "net/RosterDisplayStandIn.h"
#include "net/ServerSession.h"
#include "net/StandInPeers.h"
#include "ui/TableDialogs.h"
#include "ui/TableWindowControls.h"

class MainForm;
class NamedWindows;
class PictureResources;
struct TableState;

// The process's own session: the server session with the table's command
// handlers, over the table window, which exists before it. The subsystems
// not built yet are stand-ins whose records are bounded. The client owns one.
struct OwnSession {
    OwnSession(TableState& table, Services services, PictureResources& pictures, MainForm& form,
        NamedWindows& windows);
    OwnSession(const OwnSession&) = delete;
    OwnSession& operator=(const OwnSession&) = delete;

    // What the window does not show yet.
    HandDisplayStandIn handRest;
    RosterDisplayStandIn rosterRest;
    StandInPeers servicesRest;

    TableDialogs dialogs;
    WebTablePanel adPanel;
    WebTablePanel shufflePanel;
    TableWindowControls window;
    WindowHandDisplay handDisplay;
    WindowRosterDisplay rosterDisplay;
    WindowTableServices services;
    WindowSessionView view;
    ServerSession session;
    NetSessionStarter starter;
};
