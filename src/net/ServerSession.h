#pragma once

#include "common/Services.h"
#include "common/TableState.h"
#include "net/ConnectionSettings.h"
#include "net/Dispatcher.h"
#include "net/FrameTransport.h"
#include "net/GameSocket.h"
#include "net/HallRequests.h"
#include "net/LoginFlow.h"
#include "net/MainTick.h"
#include "net/ProxyConnector.h"
#include "net/Reconnector.h"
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
// SOCKS5), the frame rings, the main tick, the dispatcher, login and silent
// reconnection, and the hall's requests. The client object owns one.
//
//   ServerSession session(state, services, commands, tableServices, view);
//   session.start(settings);                     // after the command line is read
//   session.InstallHallListener(caption);        // last step of start-up
//   ...
//   session.RemoveHallListener();                // first step of shut-down
class ServerSession final : public QObject {
    Q_OBJECT
public:
    // socket: nullptr for a real TCP socket.
    ServerSession(TableState& table, Services services, CommandHandlers& commands, TableServices& tableServices,
        SessionView& view,
        std::unique_ptr<GameSocket> socket = nullptr, SessionTimings timings = {});
    ~ServerSession() override;

    // Builds the login frame, wipes settings.loginKey, and connects in the
    // settings' mode.
    void start(ConnectionSettings settings);

    bool InstallHallListener(const QString& caption);
    void RemoveHallListener();
    void HandleHallMessage(const HallMessage& message) { m_hallRequests.MainWndProc(message); }

    // For the other subsystems.
    void SendCommand(const CmdRec& rec) { m_transport.SendCommand(rec); }
    bool QueueFrame(Frame& frame) { return m_transport.QueueFrame(frame); }
    void LeaveTable() { m_exit.LeaveTable(); }
    void ResetTable() { m_exit.ResetTable(); }
    void PostToHall(std::uint32_t msg) { m_ctx.hall.PostToHall(msg); }
    bool IsConnected() const { return m_socket->isConnected(); }
    SessionState& state() { return m_net; }
    MainTick& tick() { return m_tick; }
    Reconnector& reconnector() { return m_reconnector; }
    GameSocket& socket() { return *m_socket; }
    SessionContext& context() { return m_ctx; }

private:
    void OnDataArrived();
    void OnClosed();
    void OnFailed(int number);

    SessionState m_net;
    std::unique_ptr<GameSocket> m_socket;
    SessionContext m_ctx;
    FrameTransport m_transport;
    Dispatcher m_dispatcher;
    MainTick m_tick;
    LoginFlow m_login;
    Reconnector m_reconnector;
    ProxyConnector m_proxy;
    TableExit m_exit;
    HallRequests m_hallRequests;
    std::unique_ptr<HallListener> m_listener;
};
