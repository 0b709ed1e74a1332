#pragma once

#include "NetFixture.h"
#include "RosterFrames.h"

#include "net/commands/LeaveDialog.h"
#include "net/commands/PlayerInfoCommand.h"
#include "net/commands/PlayersLeaving.h"

// A logged-in session whose roster commands run in their command families over the
// recorders. The own account is "me"; the own seat bit 2.
class RosterFixture : public NetFixture {
protected:
    RosterFixture()
    {
        auto socket = std::make_unique<ScriptedSocket>(&log.calls);
        sock = socket.get();
        session.reset();
        session = std::make_unique<ServerSession>(table, svc, rec.subsystems(), std::move(socket), timings);
        net = &ServerSessionProbe(*session).state();
        table.custom[0].Account = QStringLiteral("me");
        LogIn();
        log.calls.clear();
    }

    Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
    PlayerInfoCommand& playerInfo() { return ServerSessionProbe(*session).playerInfo(); }
    PlayersLeaving& leaving() { return ServerSessionProbe(*session).playersLeaving(); }
    LeaveDialog& leaveDialog() { return ServerSessionProbe(*session).leaveDialog(); }
};
