#pragma once

#include <QObject>
#include <QTimer>

struct SessionContext;

// TimerBong, the main tick, and TimerKeepAlive. A pass runs the steps in a
// fixed order; the tick's timer is off while a pass runs (handlers may wait
// with events running), and the next pass starts one period after it ended.
// An enabled tick rests after a run of passes with nothing to do (see
// Quiet) and wakes on whatever gives a pass work again.
class MainTick final : public QObject {
    Q_OBJECT
public:
    explicit MainTick(SessionContext& ctx);

    void Enable();
    void Disable();
    bool IsEnabled() const { return m_enabled; }
    // Work for the passes: a resting tick starts again.
    void Wake();
    bool Resting() const { return m_enabled && !m_inPass && !m_timer.isActive(); }

    void StartKeepAlive();
    void StopKeepAlive();
    bool KeepAliveOn() const { return m_keepAlive.isActive(); }

    // One pass (TimerBong_Timer) and one keep-alive (TimerKeepAlive_Timer).
    void Pass();
    void KeepAlive();

private:
    void StepSend();
    void StepReceive();
    void ReadAndDispatch();
    void ConnectionLostInHand();
    void StepConnect();
    void StepTurnCountdown();
    void StepReadyCountdown();
    void StepLinkWatch();
    void StepCamera();
    // True when the step is on and its counter has reached its period; a
    // counter at its period goes back to 0 either way.
    static bool Due(bool on, int& counter, int period);
    bool SecondPassed(double& lastStep) const;
    // No step of a pass would do anything but count: nothing to send, read or
    // connect, no blink, countdown, hand, plug-in or camera step, and the
    // connection up (or not watched).
    bool Quiet() const;

    SessionContext& m_ctx;
    QTimer m_timer;
    QTimer m_keepAlive;
    bool m_enabled = false;
    bool m_inPass = false;
    int m_passesSinceFrame = 0;
};
