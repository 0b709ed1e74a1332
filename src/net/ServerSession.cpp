/*
 * Builds the session's parts and turns the table's intents into changes of the shared session
 * state. The constructor binds one context of references to the table, session state, socket and
 * services. It then builds each part from that context and from parts declared before it; the
 * dispatcher gets every command family through std::tie. Timed intents only set flags and tick
 * counters in m_net and call m_timers.Wake, leaving the counting to the main tick. Outgoing
 * commands are encoded, offered to the dispatcher, marked and queued.
 */
#include "net/ServerSession.h"

#include "net/FrameCodec.h"
#include "net/TcpGameSocket.h"
#include "platform/HallListener.h"

// A null socket becomes a TcpGameSocket before m_ctx binds *m_socket, which works because m_socket
// is declared ahead of m_ctx. Every record view in the context is the same table, so what one part
// writes through its view another reads through the const table. The plug-in step's callback holds
// a reference to m_hold, which is built before it.
ServerSession::ServerSession(TableState& table, Services services, Subsystems subsystems,
    std::unique_ptr<GameSocket> socket, SessionTimings timings)
    : m_socket(socket ? std::move(socket) : std::make_unique<TcpGameSocket>())
    , m_ctx {.table = table, .seats = table, .switches = table, .seating = table, .hand = table, .offer = table,
          .tiles = table, .handState = table, .net = m_net, .svc = services, .sub = subsystems, .socket = *m_socket, .timings = timings,
          .hall = HallWindow(services.hall, services.exit, table.g_sHallTitle), .settings = {}}
    , m_timers(*m_socket, m_ctx.timings)
    , m_transport(m_ctx, m_timers)
    , m_proxy(m_ctx, m_transport, m_timers)
    , m_login(m_ctx, m_transport, m_timers, m_proxy)
    , m_exit(m_ctx, m_transport, m_timers, m_proxy)
    , m_reconnector(m_ctx, m_login, m_exit)
    , m_countdowns(m_ctx, m_timers, *this)
    , m_hold(m_ctx, m_transport, m_countdowns)
    , m_pluginStep(table, m_ctx.handState, subsystems.props, subsystems.results,
          [&hold = m_hold] { hold.RoundSummaryShown(); })
    // Each family reads the whole state and gets the records it writes.
    , m_seating(table, {.seats = table, .seating = table}, services, subsystems, *this)
    , m_playerInfo(table, {.seats = table, .switches = table, .seating = table}, services, subsystems, *this)
    , m_leaving(table, {.seats = table, .seating = table}, services, subsystems, *this)
    , m_leaveDialog(table, {.seating = table}, services, subsystems, *this, m_leaving)
    , m_chat(table, {.seating = table}, services, subsystems, *this)
    , m_handFlow(table, {.seats = table, .seating = table, .play = table, .offer = table, .hand = table}, services,
          subsystems, *this)
    , m_handResult(table,
          {.seats = table, .seating = table, .play = table, .huTables = table, .totals = table, .hand = table},
          services, subsystems, *this)
    , m_tableState(table, {.seats = table, .seating = table, .play = table, .hand = table}, services, subsystems,
          *this, m_leaving)
    , m_restore(table, {.seats = table, .seating = table, .play = table, .restore = table}, services, subsystems,
          *this)
    , m_replies(table, services, subsystems, *this, m_login, m_net.g_lReconnectKey)
    , m_coins(table, {.seats = table}, services, subsystems, *this)
    , m_propFrames(table, {.hand = table}, services, subsystems, *this)
    , m_dispatcher(m_net.g_yServerToken,
          std::tie(m_handFlow, m_handResult, m_tableState, m_restore, m_seating, m_playerInfo, m_leaving, m_chat,
              m_replies, m_coins, m_propFrames))
    , m_tick(m_ctx, m_timers,
          {.transport = m_transport,
              .dispatcher = m_dispatcher,
              .hold = m_hold,
              .countdowns = m_countdowns,
              .reconnector = m_reconnector,
              .plugin = m_pluginStep,
              .exit = m_exit})
    , m_hallRequests(m_ctx, m_transport, m_login, m_exit)
    , m_start(m_ctx, m_timers, m_login)
    , m_events(m_ctx, m_transport, m_proxy, m_reconnector)
{
}

ServerSession::~ServerSession()
{
    m_start.Forget();
    // The listener's callback captures this, so it is reset explicitly here rather than left to
    // member destruction.
    RemoveHallListener();
    // No socket event reaches a part while the parts go.
    m_socket->disconnect(&m_events);
}

// The hand subsystem clears first, then the hand ends, and the table is marked cleared last. With
// Stake::Zero, as from ClearTableForReady, g_lRoomBaseGold becomes 0; with Stake::Keep it stays as
// it was.
void ServerSession::ClearTableForNextHand(Stake stake)
{
    m_ctx.sub.hand.ClearForNextHand();
    EndHand();
    if (stake == Stake::Zero)
        m_ctx.handState.g_lRoomBaseGold = 0;
    MarkTableCleared();
}

void ServerSession::SendCommand(const CmdRec& rec)
{
    Frame frame = framecodec::EncodeCommand(rec);
    // The dispatcher may refuse the frame; a refused frame is neither marked nor queued.
    if (!m_dispatcher.PrepareOutgoing(frame))
        return;
    // Byte 16 of a claim tells the server of the own ready-hand declaration;
    // only the first claim of the hand after it carries the mark.
    const TableState& t = m_ctx.table;
    // Example: with g_bBaoJiao set and nothing sent yet, the first claim gets byte 16 set to 1 and
    // g_bBaoJiaoSent becomes true, so the next claim goes out as encoded. The flag is read through
    // the const table and written through m_ctx.tiles, which are the same state.
    if (frame[3] == CMD_CLAIM && t.g_bBaoJiao && !t.g_bBaoJiaoSent) {
        frame[16] = 1;
        m_ctx.tiles.g_bBaoJiaoSent = true;
    }
    m_transport.QueueFrame(frame);
}

void ServerSession::RequestCameraRefresh()
{
    // The tick counter restarts at zero so the refresh waits its full count again; Wake makes sure
    // the main tick runs to count it.
    m_net.g_bCamRefresh = true;
    m_net.g_iCamRefreshTicks = 0;
    m_timers.Wake();
}

void ServerSession::StartBlink()
{
    m_net.g_vBlink = true;
    m_net.g_vBlinkTicks = 0;
    m_timers.Wake();
}

void ServerSession::StartTurnCountdown(std::int16_t seconds)
{
    m_ctx.seating.g_iCountdown = seconds;
    m_ctx.sub.window.ShowTurnCountdown(seconds);
    m_net.g_vTurnTimer = true;
    m_net.g_vTurnStepTime = m_ctx.svc.clock.secondsSinceMidnight();
    m_timers.Wake();
}

void ServerSession::StopTurnCountdown()
{
    // Only the flag and the window change; g_iCountdown keeps its last value.
    m_net.g_vTurnTimer = false;
    m_ctx.sub.window.HideCountdown();
}

void ServerSession::RunTurnCountdownHidden(std::int16_t seconds)
{
    // Same as StartTurnCountdown except that the window's countdown is not shown.
    m_ctx.seating.g_iCountdown = seconds;
    m_net.g_vTurnTimer = true;
    m_net.g_vTurnStepTime = m_ctx.svc.clock.secondsSinceMidnight();
    m_timers.Wake();
}

void ServerSession::StartReadyCountdown(std::int16_t seconds)
{
    m_countdowns.StartReady(seconds);
}

void ServerSession::StopLinkWatch()
{
    m_net.g_vLinkWatch = false;
    m_net.g_vLinkWatchTicks = 0;
}

void ServerSession::ForgetReconnectTries()
{
    m_net.g_iReconnectTries = 0;
    m_net.g_iReconnectCountdown = 0;
}

void ServerSession::DropConnectionForGood()
{
    // Connecting, reconnection and the link watch are switched off before close(), so, as in
    // CloseConnection, the link closed here is no longer watched.
    m_net.g_vConnecting = false;
    m_net.g_bCanRecon = false;
    m_net.g_vLinkWatch = false;
    m_timers.Disable();
    m_socket->close();
}

bool ServerSession::InstallHallListener(const QString& caption)
{
    // Start-up is over: a key that no connection took is not kept.
    m_start.Forget();
    m_listener = std::make_unique<HallListener>([this](const HallMessage& m) { HandleHallMessage(m); });
    if (m_listener->listen(caption))
        return true;
    // After a failed listen the listener is dropped, leaving m_listener null as if none had been
    // installed.
    m_listener.reset();
    return false;
}

void ServerSession::RemoveHallListener()
{
    m_listener.reset();
}
