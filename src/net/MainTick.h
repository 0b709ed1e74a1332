#pragma once

#include <QObject>

class Countdowns;
class Dispatcher;
class FrameHold;
class FrameTransport;
class PluginStep;
class Reconnector;
class TableExit;
class TickTimers;
struct SessionContext;

// The main tick's passes and the keep-alive, as the tick's timers
// (TickTimers) make them due. A pass runs the steps in a fixed order. An
// enabled tick rests after a run of passes with nothing to do (see Quiet)
// and wakes on whatever gives a pass work again.
class MainTick final : public QObject {
    Q_OBJECT
public:
    // The parts a pass runs.
    struct Steps {
        FrameTransport& transport;
        Dispatcher& dispatcher;
        FrameHold& hold;
        Countdowns& countdowns;
        Reconnector& reconnector;
        PluginStep& plugin;
        TableExit& exit;
    };

    MainTick(SessionContext& ctx, TickTimers& timers, Steps steps);

    // One pass (TimerBong_Timer) and one keep-alive (TimerKeepAlive_Timer).
    void Pass();
    void KeepAlive();

private:
    void StepSend();
    void StepReceive();
    void ReadAndDispatch();
    void ConnectionLostInHand();
    void StepConnect();
    void StepLinkWatch();
    // The link is gone and no hall is there to take the screen back.
    void EndLinkLostWithoutHall();
    void StepCamera();
    // True when the step is on and its counter has reached its period; a
    // counter at its period goes back to 0 either way.
    static bool Due(bool on, int& counter, int period);
    bool SecondPassed(double& lastStep) const;
    // No step of a pass would do anything but count: nothing to send, read or
    // connect, no blink, countdown, hand, plug-in or camera step, no hand's
    // result waiting on the plug-in step, and the connection up (or not
    // watched).
    bool Quiet() const;

    SessionContext& m_ctx;
    TickTimers& m_timers;
    Steps m_steps;
    int m_passesSinceFrame = 0;
};
