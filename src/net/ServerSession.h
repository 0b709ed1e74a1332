#pragma once

#include "common/CommandSender.h"
#include "common/Services.h"
#include "common/TableState.h"
#include "net/ConnectionSettings.h"
#include "net/Dispatcher.h"
#include "net/FrameTransport.h"
#include "net/GameSocket.h"
#include "net/HallRequests.h"
#include "net/HandCommands.h"
#include "net/LoginFlow.h"
#include "net/MainTick.h"
#include "net/ProxyConnector.h"
#include "net/Reconnector.h"
#include "net/RosterCommands.h"
#include "net/SessionContext.h"
#include "net/SessionState.h"
#include "net/SessionTimings.h"
#include "net/SessionView.h"
#include "net/TableExit.h"
#include "net/TableServices.h"

#include <QObject>

#include <memory>

class HallListener;

// The server session: one connection to the game server (direct or through
// SOCKS5), the frame rings, the main tick, the command table with the command
// families it calls, login and silent reconnection, and the hall's requests.
// The client object owns one.
//
//   ServerSession session(state, services, handDisplay, rosterDisplay, tableServices, view);
//   session.start(settings);                     // after the command line is read
//   session.InstallHallListener(caption);        // last step of start-up
//   ...
//   session.RemoveHallListener();                // first step of shut-down
class ServerSession final : public QObject, public CommandSender {
    Q_OBJECT
public:
    // socket: nullptr for a real TCP socket.
    ServerSession(TableState& table, Services services, HandDisplay& handDisplay, RosterDisplay& rosterDisplay,
        TableServices& tableServices, SessionView& view,
        std::unique_ptr<GameSocket> socket = nullptr, SessionTimings timings = {});
    ~ServerSession() override;

    // Builds the login frame, wipes settings.loginKey, and connects in the
    // settings' mode.
    void start(ConnectionSettings settings);

    bool InstallHallListener(const QString& caption);
    void RemoveHallListener();
    void HandleHallMessage(const HallMessage& message) { m_hallRequests.MainWndProc(message); }

    // For the other subsystems.
    void SendCommand(const CmdRec& rec) override { m_transport.SendCommand(rec); }
    bool QueueFrame(Frame& frame) override { return m_transport.QueueFrame(frame); }
    // Still in the hand that was running before a wait? A leave or a reset
    // during an animation ends it.
    bool InHand() const { return m_net.g_bInGame; }
    void LeaveTable() { m_exit.LeaveTable(); }
    void ResetTable() { m_exit.ResetTable(); }
    void ReturnToIdle() { m_exit.ReturnToIdle(); }
    void PostToHall(std::uint32_t msg) { m_ctx.hall.PostToHall(msg); }
    bool IsConnected() const { return m_socket->isConnected(); }
    SessionState& state() { return m_net; }
    MainTick& tick() { return m_tick; }
    Reconnector& reconnector() { return m_reconnector; }
    GameSocket& socket() { return *m_socket; }
    SessionContext& context() { return m_ctx; }
    Dispatcher& dispatcher() { return m_dispatcher; }
    HandCommands& hand() { return m_hand; }
    RosterCommands& roster() { return m_roster; }

private:
    void OnDataArrived();
    void OnClosed();
    void OnFailed(int number);
    // The message for one of the four socket error numbers, then back to the
    // hall and the end; any other number does nothing.
    void ShowNetError(int number);

    SessionState m_net;
    std::unique_ptr<GameSocket> m_socket;
    SessionContext m_ctx;
    FrameTransport m_transport;
    RosterCommands m_roster;
    HandCommands m_hand;
    Dispatcher m_dispatcher;
    MainTick m_tick;
    LoginFlow m_login;
    Reconnector m_reconnector;
    ProxyConnector m_proxy;
    TableExit m_exit;
    HallRequests m_hallRequests;
    std::unique_ptr<HallListener> m_listener;
};
