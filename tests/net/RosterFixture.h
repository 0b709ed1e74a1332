#pragma once

#include "NetFixture.h"
#include "RosterFrames.h"

#include "net/RosterCommands.h"
#include "net/RosterDisplayStandIn.h"

// Hands the roster's commands to RosterCommands and the rest to the stand-ins.
class RosterForwarder final : public CommandHandlers {
public:
    RosterForwarder(StandInPeers& peers, RosterCommands& roster) : m_peers(peers), m_roster(roster) {}

    void SeatNameRead(std::uint8_t seat, const QByteArray& name) override { m_roster.SeatNameRead(seat, name); }
    void ChatRead(CmdRec& info, const Frame& f) override { m_roster.ChatRead(info, f); }
    void OnSeatName(CmdRec& info, const Frame& f) override { m_roster.OnSeatName(info, f); }
    void OnPlayerInfo(CmdRec& info, const Frame& f) override { m_roster.OnPlayerInfo(info, f); }
    void OnPlayerLeft(CmdRec& info, const Frame& f) override { m_roster.OnPlayerLeft(info, f); }
    bool PrepareOutgoing(Frame& f) override { return m_roster.PrepareOutgoing(f); }
    void OnDeal(CmdRec& i, const Frame& f) override { m_peers.OnDeal(i, f); }
    void OnDiscard(CmdRec& i, const Frame& f) override { m_peers.OnDiscard(i, f); }
    void OnNewHand(CmdRec& i, const Frame& f) override { m_peers.OnNewHand(i, f); }
    void OnDraw(CmdRec& i, const Frame& f) override { m_peers.OnDraw(i, f); }
    void OnClaimOffer(CmdRec& i, const Frame& f) override { m_peers.OnClaimOffer(i, f); }
    void OnClaim(CmdRec& i, const Frame& f) override { m_peers.OnClaim(i, f); }
    void OnHandResult(CmdRec& i, const Frame& f) override { m_peers.OnHandResult(i, f); }
    void OnTableState(CmdRec& i, const Frame& f) override { m_peers.OnTableState(i, f); }
    void OnHuDetail(CmdRec& i, const Frame& f) override { m_peers.OnHuDetail(i, f); }
    void OnPlayerReady(CmdRec& i, const Frame& f) override { m_peers.OnPlayerReady(i, f); }
    void OnRestoreSeat(CmdRec& i, const Frame& f) override { m_peers.OnRestoreSeat(i, f); }
    void OnRestoreTable(CmdRec& i, const Frame& f) override { m_peers.OnRestoreTable(i, f); }

private:
    StandInPeers& m_peers;
    RosterCommands& m_roster;
};

// A logged-in session whose roster commands run in RosterCommands over a
// recording display. The own account is "me"; the own seat bit 2.
class RosterFixture : public NetFixture {
protected:
    RosterFixture()
    {
        auto socket = std::make_unique<ScriptedSocket>(&peers.calls);
        sock = socket.get();
        session.reset();
        session = std::make_unique<ServerSession>(table, svc, forward, peers, peers, std::move(socket), timings);
        net = &session->state();
        roster.attach(*session);
        table.custom[0].Account = QStringLiteral("me");
        LogIn();
        peers.calls.clear();
    }

    Services svc {ts.clock, ts.boxes, ts.random, hall, ts.exit, ts.programDir.path()};
    RosterDisplayStandIn display;
    RosterCommands roster {table, svc, display};
    RosterForwarder forward {peers, roster};
};
