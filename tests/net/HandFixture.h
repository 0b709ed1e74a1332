#pragma once

#include "support/SeatReset.h"
#include "FrameBuilder.h"
#include "NetFixture.h"
#include "net/Dispatcher.h"

// The hand commands inside a session over a scripted socket; frames go
// through the real dispatcher. The own seat bit is 2 (seat index 1): positions 0..3 hold
// seat bits 2, 1, 8, 4.
class HandFixture : public ::testing::Test {
protected:
    HandFixture();

    // Decodes the header as the frame reader does and dispatches the frame.
    void Handle(const Frame& frame);
    void Handle(const FrameBuilder& b) { Handle(b.frame()); }

    TestServices ts;
    Recorders rec;
    CallLog& log = rec.log;
    ScriptedSocket* sock = nullptr;
    TableState table;
    SeatResettingHandCycle cycle {rec.log, table};
    HandState* hand = nullptr;
    std::unique_ptr<ServerSession> session;
    SessionState* net = nullptr;
};

inline HandFixture::HandFixture()
{
    table.g_sHallTitle = QStringLiteral("hall");
    ts.hall.windows.push_back(table.g_sHallTitle);
    table.custom[0].Seat = 2;
    table.custom[1].Seat = 1;
    table.custom[2].Seat = 8;
    table.custom[3].Seat = 4;
    auto socket = std::make_unique<ScriptedSocket>(&log.calls);
    sock = socket.get();
    session = std::make_unique<ServerSession>(table, ts.services, rec.subsystems(cycle), std::move(socket));
    hand = &table;
    net = &ServerSessionProbe(*session).state();
}

inline void HandFixture::Handle(const Frame& frame)
{
    net->g_yCurFrame = frame;
    net->info = framecodec::ReadHeader(frame);
    ServerSessionProbe(*session).dispatcher().HandleCommand(net->info, frame);
}
