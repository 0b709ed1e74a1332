#pragma once

#include "NetFixture.h"
#include "RosterFrames.h"

#include "net/RosterCommands.h"
#include "net/RosterDisplayStandIn.h"

// A logged-in session whose roster commands run in RosterCommands over a
// recording display. The own account is "me"; the own seat bit 2.
class RosterFixture : public NetFixture {
protected:
    RosterFixture()
    {
        auto socket = std::make_unique<ScriptedSocket>(&peers.calls);
        sock = socket.get();
        session.reset();
        session = std::make_unique<ServerSession>(
            table, svc, handDisplay, display, peers, peers, std::move(socket), timings);
        net = &session->state();
        table.custom[0].Account = QStringLiteral("me");
        LogIn();
        peers.calls.clear();
    }

    Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
    RosterDisplayStandIn display;
    RosterCommands& roster() { return session->roster(); }
};
