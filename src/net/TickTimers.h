#pragma once

#include <QObject>
#include <QTimer>

class GameSocket;
struct SessionTimings;

// TimerBong and TimerKeepAlive, the main tick's two timers, as the session's
// parts switch them: the tick on and off, woken when a step gets work, the
// keep-alive started and stopped. MainTick runs what they time. The pass
// timer is off while a pass runs (handlers may wait with events running),
// and the next pass starts one period after it ended. Built before every
// part that switches it, and before MainTick, which runs its passes.
class TickTimers final : public QObject {
    Q_OBJECT
public:
    TickTimers(GameSocket& socket, const SessionTimings& timings);

    void Enable();
    void Disable();
    bool IsEnabled() const { return m_enabled; }
    // Work for the passes: a resting tick starts again.
    void Wake();
    bool Resting() const { return m_enabled && !m_inPass && !m_pass.isActive(); }

    void StartKeepAlive();
    void StopKeepAlive();
    bool KeepAliveOn() const { return m_keepAlive.isActive(); }

    // Around a pass: no pass is due while one runs; after it the next one is
    // due only while the tick is on and the pass left work (more).
    void PassBegins();
    void PassEnded(bool more);

signals:
    void passDue();
    void keepAliveDue();

private:
    QTimer m_pass;
    QTimer m_keepAlive;
    bool m_enabled = false;
    bool m_inPass = false;
};
