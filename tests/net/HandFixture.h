#pragma once

#include "support/SeatReset.h"
#include "FrameBuilder.h"
#include "NetFixture.h"
#include "net/Dispatcher.h"
#include "net/HandCommands.h"
#include "net/HandDisplayStandIn.h"

// The display stand-in with the one effect the restore relies on: the seat
// reset leaves the seat records as the hand cycle's reset does.
class ResettingDisplay : public HandDisplayStandIn {
public:
    explicit ResettingDisplay(TableState& table) : m_table(table) {}
    void ResetSeatData() override;

private:
    TableState& m_table;
};

// Forwards the hand commands from the real dispatcher to HandCommands.
class HandPeers : public StandInPeers {
public:
    HandCommands* hand = nullptr;
    void OnDeal(CmdRec& i, const Frame& f) override { hand->OnDeal(i, f); }
    void OnDiscard(CmdRec& i, const Frame& f) override { hand->OnDiscard(i, f); }
    void OnNewHand(CmdRec& i, const Frame& f) override { hand->OnNewHand(i, f); }
    void OnDraw(CmdRec& i, const Frame& f) override { hand->OnDraw(i, f); }
    void OnClaimOffer(CmdRec& i, const Frame& f) override { hand->OnClaimOffer(i, f); }
    void OnClaim(CmdRec& i, const Frame& f) override { hand->OnClaim(i, f); }
    void OnHandResult(CmdRec& i, const Frame& f) override { hand->OnHandResult(i, f); }
    void OnTableState(CmdRec& i, const Frame& f) override { hand->OnTableState(i, f); }
    void OnHuDetail(CmdRec& i, const Frame& f) override { hand->OnHuDetail(i, f); }
    void OnPlayerReady(CmdRec& i, const Frame& f) override { hand->OnPlayerReady(i, f); }
    void OnRestoreSeat(CmdRec& i, const Frame& f) override { hand->OnRestoreSeat(i, f); }
    void OnRestoreTable(CmdRec& i, const Frame& f) override { hand->OnRestoreTable(i, f); }
};

// HandCommands inside a session over a scripted socket; frames go through the
// real dispatcher. The own seat bit is 2 (seat index 1): positions 0..3 hold
// seat bits 2, 1, 8, 4.
class HandFixture : public ::testing::Test {
protected:
    HandFixture();

    // Decodes the header as the frame reader does and dispatches the frame.
    void Handle(const Frame& frame);
    void Handle(const FrameBuilder& b) { Handle(b.frame()); }

    TestServices ts;
    HandPeers peers;
    ScriptedSocket* sock = nullptr;
    TableState table;
    ResettingDisplay display {table};
    std::unique_ptr<HandCommands> hand;
    std::unique_ptr<ServerSession> session;
    SessionState* net = nullptr;
};

inline void ResettingDisplay::ResetSeatData()
{
    HandDisplayStandIn::ResetSeatData();
    ResetSeatRecords(m_table);
}

inline HandFixture::HandFixture()
{
    table.g_sHallTitle = QStringLiteral("hall");
    ts.hall.windows.push_back(table.g_sHallTitle);
    table.custom[0].Seat = 2;
    table.custom[1].Seat = 1;
    table.custom[2].Seat = 8;
    table.custom[3].Seat = 4;
    hand = std::make_unique<HandCommands>(table, ts.services, display);
    peers.hand = hand.get();
    auto socket = std::make_unique<ScriptedSocket>(&peers.calls);
    sock = socket.get();
    session = std::make_unique<ServerSession>(table, ts.services, peers, peers, peers, std::move(socket));
    hand->attach(*session);
    net = &session->state();
}

inline void HandFixture::Handle(const Frame& frame)
{
    table.g_yCurFrame = frame;
    table.info = framecodec::ReadHeader(frame);
    session->context().dispatcher->HandleCommand(table.info);
}
