/*
 * Runs the session's periodic work on the passes that TickTimers signals every 50 ms, and sends
 * keep-alive frames on a separate timer. Each pass first advances the step counters. It then, in a
 * fixed order, sends at most one queued frame, reads and dispatches at most one received frame,
 * drives the connect step and the blink, steps the turn and ready countdowns once a second, and
 * watches the link. The bubble, plug-in and camera steps run last. Flags in SessionState switch
 * each step on and off. Quiet, together with the number of passes since the last frame, decides
 * whether the timers may rest after a pass.
 */
#include "net/MainTick.h"

#include "common/Texts.h"
#include "net/Countdowns.h"
#include "net/Dispatcher.h"
#include "net/EndWithoutHall.h"
#include "net/FrameHold.h"
#include "net/FrameCodec.h"
#include "net/FrameTransport.h"
#include "net/PluginStep.h"
#include "net/Reconnector.h"
#include "net/SessionContext.h"
#include "net/TableExit.h"
#include "net/TickTimers.h"
#include "platform/DebugLog.h"

#include <exception>

namespace {

// Periods in passes of 50 ms.
constexpr int kReceivePeriod = 2;
constexpr int kConnectPeriod = 4;     // HM_CONNECT to the hall every 200 ms while connecting
constexpr int kBlinkPeriod = 8;       // 400 ms discard and chat-button blink
constexpr int kLinkWatchPeriod = 2;   // 100 ms
// Counted in camera steps, which run only on passes where the plug-in step returns true.
constexpr int kCameraRefreshPasses = 4;
constexpr double kCountdownStepSeconds = 1.0;
// Passes after a frame before the tick may rest: the claim bubble's period,
// so a bubble raised by the last frame is hidden on its pass as before.
constexpr int kPassesAfterFrame = 40;

// Outgoing plug-in frames of these kinds are kept back at the end of a hand.
constexpr int kHeldPropKind1 = 129;
constexpr int kHeldPropKind2 = 386;
}

MainTick::MainTick(SessionContext& ctx, TickTimers& timers, Steps steps)
    : m_ctx(ctx), m_timers(timers), m_steps(steps)
{
    connect(&timers, &TickTimers::passDue, this, &MainTick::Pass);
    connect(&timers, &TickTimers::keepAliveDue, this, &MainTick::KeepAlive);
}

// True only when no step has work: every step flag is off, no plug-in is loaded, no hand end is
// pending, less than one whole frame has been received and nothing is unread on the socket. A
// watched link that has dropped keeps the tick awake so that StepLinkWatch can notice it.
bool MainTick::Quiet() const
{
    const SessionState& net = m_ctx.net;
    return !net.g_vSendPending && !net.g_vConnecting && !net.g_vBlink && !net.g_vTurnTimer && !net.g_vReadyTimer
        && !net.g_bInGame && !m_ctx.table.g_bPropReady && !net.g_bCamRefresh && !m_ctx.propLoaded()
        && !m_steps.plugin.HandEndPending()
        && net.g_yRecvRing.waiting() < FRAME_SIZE && m_ctx.socket.bytesAvailable() == 0
        && (!net.g_vLinkWatch || m_ctx.socket.isConnected());
}

void MainTick::KeepAlive()
{
    CmdRec rec;
    rec.Cmd = CMD_KEEP_ALIVE;
    rec.Seat = m_ctx.table.custom[0].Seat;
    // A keep-alive has no payload to fill and is no claim: its frame goes
    // into the send ring as it is.
    Frame frame = framecodec::EncodeCommand(rec);
    m_steps.transport.QueueFrame(frame);
}

// The counter is reset once it reaches the period, whether or not the step is on, so a step that
// is switched on runs within one period. With period 4, the step fires when the counter reaches 4,
// after four increments from zero.
bool MainTick::Due(bool on, int& counter, int period)
{
    if (counter < period)
        return false;
    counter = 0;
    return on;
}

bool MainTick::SecondPassed(double& lastStep) const
{
    double now = m_ctx.svc.clock.secondsSinceMidnight();
    if (now - lastStep < kCountdownStepSeconds && now >= lastStep)
        return false;
    lastStep = now;
    return true;
}

void MainTick::Pass()
{
    SessionState& net = m_ctx.net;
    // Every counter rises on each pass, so each Due check below sees at least one increment.
    m_timers.PassBegins();
    ++net.g_vSendTicks;
    ++net.g_vRecvTicks;
    ++net.g_vConnectTicks;
    ++net.g_vBlinkTicks;
    ++net.g_vLinkWatchTicks;

    if (net.g_vSendPending)
        StepSend();
    if (Due(net.g_vDataArrived, net.g_vRecvTicks, kReceivePeriod))
        StepReceive();
    if (Due(net.g_vConnecting, net.g_vConnectTicks, kConnectPeriod))
        StepConnect();
    if (Due(net.g_vBlink, net.g_vBlinkTicks, kBlinkPeriod))
        m_ctx.sub.hand.BlinkStep();
    if (net.g_vTurnTimer && net.g_bConnected && SecondPassed(net.g_vTurnStepTime))
        m_steps.countdowns.TurnStep();
    if (net.g_vReadyTimer && net.g_bConnected && SecondPassed(net.g_fReadyStepTime))
        m_steps.countdowns.ReadyStep();
    if (Due(net.g_vLinkWatch, net.g_vLinkWatchTicks, kLinkWatchPeriod))
        StepLinkWatch();
    m_ctx.sub.claims.BubbleTick();
    // A plug-in step that ends the pass leaves the camera to the next one.
    if (m_steps.plugin.Pass() && net.g_bCamRefresh)
        StepCamera();

    // Stops growing at kPassesAfterFrame; ReadAndDispatch sets it back to zero.
    if (m_passesSinceFrame < kPassesAfterFrame)
        ++m_passesSinceFrame;
    m_timers.PassEnded(m_passesSinceFrame < kPassesAfterFrame || !Quiet());
}

void MainTick::StepSend()
{
    SessionState& net = m_ctx.net;
    net.g_vSendTicks = 0;
    // Less than one whole frame means nothing to send. The pending flag drops until something sets
    // it again.
    if (net.g_ySendRing.waiting() < FRAME_SIZE) {
        net.g_vSendPending = false;
        return;
    }
    // Frames wait in the ring until the socket is up and this connection's
    // login or reconnect frame has gone out ahead of them.
    if (!m_ctx.socket.isConnected() || !net.sessionFrameSent) {
        // The frames stay in the ring, and g_vSendPending must be set again before any of them
        // move.
        net.g_vSendPending = false;
        return;
    }
    Frame frame {};
    // At most one frame leaves per pass. It is taken out of the ring before the hold checks, so a
    // held frame is never sent later from the ring.
    net.g_ySendRing.peek(frame.data(), FRAME_SIZE);
    net.g_ySendRing.advance(FRAME_SIZE);
    if (frame[3] == CMD_PROP) {
        // The kind is the big-endian 16-bit value at byte 8, divided by 8 with integer division;
        // values 1032 to 1039 all give 129.
        int kind = framecodec::FrameReader(frame).be16(8) / 8;
        // Each hold keeps only one frame, because its flag clears once a frame is kept. The second
        // kind is held only while not in a game.
        if (kind == kHeldPropKind1 && net.g_bHoldPropFrame1) {
            net.g_yHeldPropFrame1 = frame;
            net.g_bHoldPropFrame1 = false;
            return;
        }
        if (kind == kHeldPropKind2 && net.g_bHoldPropFrame2 && !net.g_bInGame) {
            net.g_yHeldPropFrame2 = frame;
            net.g_bHoldPropFrame2 = false;
            return;
        }
    }
    m_steps.transport.WriteDirect(frame);
}

void MainTick::StepReceive()
{
    SessionState& net = m_ctx.net;
    // While in a game, every receive step counts as an idle poll until a dispatched frame resets
    // the count. Reaching idlePollLimit treats the link as lost.
    if (net.g_bInGame && ++net.g_lIdlePolls >= m_ctx.timings.idlePollLimit) {
        ConnectionLostInHand();
        net.g_lIdlePolls = 0;
    }
    if (net.g_yRecvRing.waiting() >= FRAME_SIZE)
        ReadAndDispatch();
    // Room was made: take what the socket still holds.
    m_steps.transport.PullReceived();
    // When more whole frames are waiting, the counter restarts at 1, so Due fires again after one
    // pass instead of two.
    net.g_vRecvTicks = net.g_yRecvRing.waiting() >= FRAME_SIZE ? 1 : 0;
}

void MainTick::ReadAndDispatch()
{
    SessionState& net = m_ctx.net;
    const TableState& t = m_ctx.table;
    // The read position is taken before the frame is read, so a held frame can be put back and
    // read again later.
    const int mark = net.g_yRecvRing.readIndex();
    // Whatever a bad frame makes a handler throw costs that frame only.
    m_passesSinceFrame = 0;
    try {
        m_steps.transport.ReadFrame();
        m_steps.dispatcher.FrameRead(net.info, net.g_yCurFrame);
        if (m_steps.hold.Holds(net.info)) {
            net.g_yRecvRing.rewindTo(mark);
            if (net.info.Seat != t.custom[0].Seat)
                m_timers.StartKeepAlive();
            return;
        }
        // Only frames that are dispatched reset the idle count; held frames do not.
        if (net.g_bInGame)
            net.g_lIdlePolls = 0;
        m_steps.dispatcher.HandleCommand(net.info, net.g_yCurFrame);
    } catch (const std::exception& e) {
        // Byte 3, the command, names the dropped frame in the log.
        debuglog::line(QStringLiteral("frame %1 dropped: %2").arg(net.g_yCurFrame[3]).arg(QString::fromLocal8Bit(e.what())));
    } catch (...) {
        debuglog::line(QStringLiteral("frame %1 dropped").arg(net.g_yCurFrame[3]));
    }
}

void MainTick::ConnectionLostInHand()
{
    // Without the hall there is nothing to return to, so the session ends instead.
    if (!m_ctx.hall.Exists()) {
        EndLinkLostWithoutHall();
        return;
    }
    m_ctx.sub.window.ClearSysmsg(0);
    m_ctx.sub.window.AddSysmsg(0, QString::fromUtf8(texts::session::kConnectionLost));
    if (m_ctx.propLoaded())
        m_ctx.sub.props.ExitGameDll(0);
    m_ctx.sub.window.MinimizeMain();
    m_ctx.hall.RestoreHall();
    m_steps.exit.ReturnToIdle();
}

void MainTick::StepConnect()
{
    SessionState& net = m_ctx.net;
    // Posted on every due pass, whether or not the socket is connected yet.
    m_ctx.hall.PostToHall(HM_CONNECT);
    if (!m_ctx.socket.isConnected())
        return;
    // Once the socket is up, the session frame is written once; connecting then stops and link
    // watching starts.
    net.g_bLoginPending = true;
    m_steps.transport.WriteSessionFrame();
    if (m_ctx.propLoaded())
        m_ctx.sub.props.PropLinkState(true);
    net.g_vLinkWatch = true;
    net.g_vLinkWatchTicks = 0;
    net.g_vConnecting = false;
    net.g_vConnectTicks = 0;
}

void MainTick::EndLinkLostWithoutHall()
{
    EndWithoutHall(m_ctx, QStringLiteral("the connection to the game server %1 port %2 was lost")
                              .arg(m_ctx.settings.serverHost)
                              .arg(m_ctx.settings.serverPort));
}

void MainTick::StepLinkWatch()
{
    SessionState& net = m_ctx.net;
    if (m_ctx.socket.isConnected())
        return;
    if (m_ctx.propLoaded())
        m_ctx.sub.props.PropLinkState(false);
    if (!m_ctx.hall.Exists()) {
        EndLinkLostWithoutHall();
        return;
    }
    // g_bCanRecon is set in LoginFlow::OnLoginReply. Without it the watch stays on, so this step
    // repeats every 100 ms and tells a loaded plug-in each time.
    if (!net.g_bCanRecon)
        return;
    // Watching stops before the reconnector loads, so this step does not fire again during the
    // reconnect.
    net.g_bConnected = false;
    net.g_vLinkWatch = false;
    net.g_vLinkWatchTicks = 0;
    m_steps.reconnector.Load();
}

void MainTick::StepCamera()
{
    SessionState& net = m_ctx.net;
    // Counts its own runs. After four, it clears the refresh flag, so each request leads to
    // exactly one switch.
    if (++net.g_iCamRefreshTicks < kCameraRefreshPasses)
        return;
    net.g_iCamRefreshTicks = 0;
    net.g_bCamRefresh = false;
    m_ctx.sub.video.SwitchLocalVideo();
}
