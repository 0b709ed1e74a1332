#pragma once

#include "claims/OfferSession.h"
#include "claims/ReadySession.h"
#include "common/Services.h"
#include "common/TableState.h"
#include "net/ConnectionEvents.h"
#include "net/ConnectionSettings.h"
#include "net/ConnectionStart.h"
#include "net/Countdowns.h"
#include "net/Dispatcher.h"
#include "net/FrameHold.h"
#include "net/FrameTransport.h"
#include "net/GameSocket.h"
#include "net/HallRequests.h"
#include "net/LeaveAnswers.h"
#include "net/LoginFlow.h"
#include "net/MainTick.h"
#include "net/PluginStep.h"
#include "net/ProxyConnector.h"
#include "net/Reconnector.h"
#include "net/SessionContext.h"
#include "net/SessionControl.h"
#include "net/SessionState.h"
#include "net/SessionStarter.h"
#include "net/SessionTimings.h"
#include "net/Subsystems.h"
#include "net/TableExit.h"
#include "net/TickTimers.h"
#include "net/commands/ChatFrames.h"
#include "net/commands/CoinCommands.h"
#include "net/commands/ConnectionReplies.h"
#include "net/commands/HandFlowCommands.h"
#include "net/commands/HandResultCommands.h"
#include "net/commands/LeaveDialog.h"
#include "net/commands/PlayerInfoCommand.h"
#include "net/commands/PlayersLeaving.h"
#include "net/commands/PropFrames.h"
#include "net/commands/SeatingCommands.h"
#include "net/commands/TableRestore.h"
#include "net/commands/TableStateCommand.h"
#include "video/PreviewRefresh.h"

#include <QObject>

#include <memory>

class HallListener;
class ServerSessionProbe;

// The server session: one connection to the game server (direct or through
// SOCKS5), the main tick's timers, the frame rings, the main tick, the
// command table with the command families it calls, start-up's inputs, the
// socket's events, login and silent reconnection, and the hall's requests,
// each a part of its own; the session builds them and hands each intent to
// the part that answers it. The client object owns one.
//
//   ServerSession session(state, services, subsystems);
//   session.start(settings);                     // after the command line is read
//   session.InstallHallListener(caption);        // last step of start-up
//   ...
//   session.RemoveHallListener();                // first step of shut-down
//
// Its parts stay inside: the table reaches it only through the intents
// below (SessionControl, SessionStarter, OfferSession, ReadySession,
// HandResultShow, LeaveAnswers, PreviewRefresh and the table's own questions).
class ServerSession final : public QObject,
                            public SessionControl,
                            public SessionStarter,
                            public OfferSession,
                            public ReadySession,
                            public HandResultShow,
                            public LeaveAnswers,
                            public PreviewRefresh {
    Q_OBJECT
public:
    // socket: nullptr for a real TCP socket. The session takes the whole
    // state only to hand each of its parts and families the records it
    // writes; they read it through a const reference.
    ServerSession(TableState& table, Services services, Subsystems subsystems,
        std::unique_ptr<GameSocket> socket = nullptr, SessionTimings timings = {});
    ~ServerSession() override;

    // Builds the login frame, wipes settings.loginKey, and connects in the
    // settings' mode.
    void start(ConnectionSettings settings) { m_start.Start(std::move(settings)); }

    // Start-up's steps (ConnectionStart). The login inputs wait there until
    // ConnectDirect or ProxyConnect, which build the login frame and connect
    // in one step.
    void ResetNetRings() override { m_transport.ResetNetRings(); }
    void SetConnection(const ConnectionSettings& settings) override { m_start.SetConnection(settings); }
    void PrepareConnect() override { m_start.PrepareConnect(); }
    void BuildLoginFrame(const QByteArray& account, const QByteArray& loginKey) override
    {
        m_start.BuildLoginFrame(account, loginKey);
    }
    void ConnectDirect() override { m_start.ConnectIn(CONNECT_DIRECT); }
    void ProxyConnect() override { m_start.ConnectIn(CONNECT_SOCKS5); }
    bool InGame() const override { return m_net.g_bInGame; }

    bool InstallHallListener(const QString& caption) override;
    void RemoveHallListener() override;
    void HandleHallMessage(const HallMessage& message) { m_hallRequests.MainWndProc(message); }

    // For the other subsystems.
    // The frame of rec, its payload filled by the family that owns it (the
    // chat line), queued for the main tick.
    void SendCommand(const CmdRec& rec) override;
    bool QueueFrame(Frame& frame) override { return m_transport.QueueFrame(frame); }
    // Still in the hand that was running before a wait? A leave or a reset
    // during an animation ends it.
    bool InHand() const override { return m_net.g_bInGame; }
    // What the hand cycle's animations compare across their waits: it moves
    // on when the hand in progress ends or the table is left, whether or not
    // a hand was running (the seat-wind draw comes before any hand).
    std::uint32_t TableGeneration() const { return m_net.tableGeneration; }
    void LeaveTable() override { m_exit.LeaveTable(); }
    void ReturnToIdle() override { m_exit.ReturnToIdle(); }
    bool IsConnected() const override { return m_socket->isConnected(); }

    // What the command families ask of the session.
    void BeginHand() override
    {
        m_net.g_bInGame = true;
        m_timers.Wake();
    }
    void EndHand() override { m_net.EndHand(); }
    bool TableCleared() const override { return m_net.g_bTableCleared; }
    void MarkTableCleared() override { m_net.g_bTableCleared = true; }
    void MarkTableToClear() override { m_net.g_bTableCleared = false; }
    void ClearTableForNextHand(Stake stake) override;
    void StartBlink() override;
    void StartTurnCountdown(std::int16_t seconds) override;
    // The player's answers to an offer (OfferSession).
    void StopTurnCountdown() override;
    void RunTurnCountdownHidden(std::int16_t seconds) override;
    void StartReadyCountdown(std::int16_t seconds) override;
    void StopReadyCountdown() override { m_net.g_vReadyTimer = false; }
    void StopLinkWatch() override;
    void StartKeepAlive() override { m_timers.StartKeepAlive(); }
    void StopKeepAlive() override { m_timers.StopKeepAlive(); }
    void ForgetReconnectTries() override;
    void HoldFramesForRoundEnd() override { m_hold.HoldAtRoundOver(); }
    void RoundSummaryShown() override { m_hold.RoundSummaryShown(); }
    void ReleaseHeldFrames() override { m_hold.Release(); }
    void SendHeldPropFrames(std::uint8_t ownSeat) override { m_hold.SendHeldPropFrames(ownSeat); }
    // A link the client closes itself is not watched: its close is no lost link.
    void CloseConnection() override
    {
        StopLinkWatch();
        m_socket->close();
    }
    void DropConnectionForGood() override;
    bool HallExists() override { return m_ctx.hall.Exists(); }
    void RestoreHall() override { m_ctx.hall.RestoreHall(); }
    void MinimizeHall() override { m_ctx.hall.MinimizeHall(); }
    QString GameAdUrl() const override { return m_net.g_sGameAdUrl; }

    // The ready button (ReadySession).
    void ClearTableForReady() override { ClearTableForNextHand(Stake::Zero); }
    void LeaveForHall() override
    {
        MarkTableToClear();
        m_leaving.LeaveNoticeOk();
    }

    // The end of a hand after the plug-in's treasure-box round.
    void ShowHandResult() override { m_pluginStep.ShowHandResult(); }

    // What the table's windows ask of the session. The player's answers to
    // the leave notice and the exit dialog.
    void LeaveNoticeOk() override { m_leaving.LeaveNoticeOk(); }
    void LeaveNoticeCancel() override { m_leaving.LeaveNoticeCancel(); }
    void ExitDialogLoad() override { m_leaveDialog.ExitDialogLoad(); }
    void ExitDialogOk() override { m_leaveDialog.ExitDialogOk(); }
    void ExitDialogCancel() override { m_leaveDialog.ExitDialogCancel(); }
    // The camera's preview is switched again a few ticks from now, once the
    // opened camera delivers.
    void RequestCameraRefresh() override;
    // The hidden reconnect controller frmReconnect, unloaded at shut-down.
    void UnloadReconnector() { m_reconnector.Unload(); }
    // The server has taken the login or the silent reconnection, and the
    // link has not been seen lost since (g_bConnected).
    bool LoggedIn() const { return m_net.g_bConnected; }

private:
    // The tests' and benchmarks' one way to the parts (tests/support).
    friend class ServerSessionProbe;

    // Built in this order: each part takes references only to what is built
    // before it. The families take the session itself for its intents.
    SessionState m_net;
    std::unique_ptr<GameSocket> m_socket;
    SessionContext m_ctx;
    TickTimers m_timers;
    FrameTransport m_transport;
    ProxyConnector m_proxy;
    LoginFlow m_login;
    TableExit m_exit;
    Reconnector m_reconnector;
    // The claim commands of the turn countdown's time-out play.
    Countdowns m_countdowns;
    FrameHold m_hold;
    PluginStep m_pluginStep;
    // The command families.
    SeatingCommands m_seating;
    PlayerInfoCommand m_playerInfo;
    PlayersLeaving m_leaving;
    LeaveDialog m_leaveDialog;
    ChatFrames m_chat;
    HandFlowCommands m_handFlow;
    HandResultCommands m_handResult;
    TableStateCommand m_tableState;
    TableRestore m_restore;
    ConnectionReplies m_replies;
    CoinCommands m_coins;
    PropFrames m_propFrames;
    Dispatcher m_dispatcher;
    MainTick m_tick;
    HallRequests m_hallRequests;
    std::unique_ptr<HallListener> m_listener;
    ConnectionStart m_start;
    ConnectionEvents m_events;
};
