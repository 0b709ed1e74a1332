#pragma once

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>

#include <atomic>
#include <set>
#include <unordered_map>
#include <utility>

class QSocketNotifier;

// An event loop for a thread that holds thousands of sockets, on Linux's
// epoll: a turn of the loop costs what is ready in it, not what is open.
// Qt's own loops ask the system about every socket at every turn, which with
// a waiting room of thousands costs more than the relay's work. A turn takes
// at most kEventsPerTurn ready sockets; the system hands the rest over at the
// next turn, those that waited first, so that thousands of connections ready
// at once (a flood arriving or leaving) never hold up the players' frames
// for a whole pass over them.
class EpollDispatcher final : public QAbstractEventDispatcher {
public:
    static constexpr int kEventsPerTurn = 128;

    explicit EpollDispatcher(QObject* parent = nullptr);
    ~EpollDispatcher() override;

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    // The notifiers of one descriptor, by their type.
    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
        QSocketNotifier* exception = nullptr;
    };
    struct Timer {
        qint64 intervalMs = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        QObject* object = nullptr;
        qint64 dueMs = 0;
    };

    // Tells epoll what the descriptor's notifiers wait for, or that none do.
    void rewatch(int fd, const Watch& w);
    // Sends each ready notifier its activation; returns how many.
    int activateSockets(int ready);
    int activateTimers();
    // Milliseconds until the next timer is due, or -1: none.
    int msToNextTimer() const;
    qint64 now() const { return m_clock.elapsed(); }

    int m_epoll = -1;
    int m_wake = -1;
    std::atomic<bool> m_interrupted {false};
    QElapsedTimer m_clock;
    std::unordered_map<int, Watch> m_watches;
    std::unordered_map<int, Timer> m_timers;
    // The timers by when they are due, then by id.
    std::set<std::pair<qint64, int>> m_due;
};
