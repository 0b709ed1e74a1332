/*
 * Implements a Qt event dispatcher on Linux epoll. Socket notifiers are kept per descriptor in
 * m_watches and mirrored into one epoll set by rewatch. Timers live in m_timers by id, and m_due
 * orders them by due time. An eventfd added at construction lets wakeUp and interrupt end a
 * blocking wait. Each processEvents turn sends posted events, waits on epoll no longer than the
 * nearest timer when waiting is allowed, activates the notifiers of ready descriptors, and then
 * fires due timers; an interrupt flag is checked between activations.
 */
#include "EpollDispatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

// What epoll reports that wakes each kind of notifier: a socket that failed
// or was hung up on is read (and written) to find out.
constexpr uint32_t kReadable = EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR;
// Hang-ups and errors also wake write notifiers, so a writer blocked on a dead socket learns of
// it.
constexpr uint32_t kWritable = EPOLLOUT | EPOLLHUP | EPOLLERR;
constexpr uint32_t kUrgent = EPOLLPRI;

}  // namespace

EpollDispatcher::EpollDispatcher(QObject* parent) : QAbstractEventDispatcher(parent)
{
    m_clock.start();
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // If either descriptor is missing, epoll_wait fails each turn and is treated as nothing ready,
    // so only posted events and timers are handled.
    if (m_epoll != -1 && m_wake != -1) {
        epoll_event e {};
        e.events = EPOLLIN;
        e.data.fd = m_wake;
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &e);
    }
}

EpollDispatcher::~EpollDispatcher()
{
    if (m_wake != -1)
        ::close(m_wake);
    if (m_epoll != -1)
        ::close(m_epoll);
}

bool EpollDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    // The flag is cleared at the start of each turn, so an interrupt() made before the turn is
    // forgotten, while one made during it skips the rest of the turn.
    m_interrupted.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();
    if (m_interrupted.load())
        return false;

    // Anything posted meanwhile wakes the wait at once (wakeUp()).
    const bool canWait = flags.testFlag(QEventLoop::WaitForMoreEvents);
    // With no timers msToNextTimer gives -1, so epoll_wait blocks until a descriptor or wakeUp;
    // without WaitForMoreEvents the timeout of 0 only polls.
    const int timeoutMs = canWait ? msToNextTimer() : 0;
    if (canWait)
        emit aboutToBlock();
    std::array<epoll_event, kEventsPerTurn> events {};
    // At most kEventsPerTurn descriptors are taken per turn; epoll is level-triggered here, so the
    // rest are reported again on the next turn.
    int ready = ::epoll_wait(m_epoll, events.data(), kEventsPerTurn, timeoutMs);
    // An error such as EINTR counts as nothing ready.
    if (ready < 0)
        ready = 0;
    // The notifiers of the descriptors that are ready, looked up afresh for
    // each: one activated before may have stopped or deleted another.
    std::vector<std::pair<int, QSocketNotifier::Type>> pending;
    pending.reserve(static_cast<size_t>(ready));
    for (int i = 0; i < ready; ++i) {
        const int fd = events[static_cast<size_t>(i)].data.fd;
        const uint32_t what = events[static_cast<size_t>(i)].events;
        if (fd == m_wake) {
            // Draining the counter is needed; otherwise the level-triggered eventfd would end
            // every later wait at once.
            eventfd_t drained = 0;
            ::eventfd_read(m_wake, &drained);
            continue;
        }
        // One event can queue several types for one descriptor, in the order exception, read,
        // write; EPOLLIN together with EPOLLOUT queues Read and then Write.
        if (what & kUrgent)
            pending.emplace_back(fd, QSocketNotifier::Exception);
        if (what & kReadable)
            pending.emplace_back(fd, QSocketNotifier::Read);
        if (what & kWritable)
            pending.emplace_back(fd, QSocketNotifier::Write);
    }
    int handled = 0;
    if (!flags.testFlag(QEventLoop::ExcludeSocketNotifiers)) {
        for (const auto& [fd, type] : pending) {
            if (m_interrupted.load())
                break;
            const auto it = m_watches.find(fd);
            if (it == m_watches.end())
                continue;
            QSocketNotifier* n = type == QSocketNotifier::Read ? it->second.read
                : type == QSocketNotifier::Write                ? it->second.write
                                                                : it->second.exception;
            if (!n)
                continue;
            // Activation is sent synchronously, so the notifier's handler runs before the next
            // entry is looked up.
            QEvent activation(QEvent::SockAct);
            QCoreApplication::sendEvent(n, &activation);
            ++handled;
        }
    }
    if (!flags.testFlag(QEventLoop::X11ExcludeTimers) && !m_interrupted.load())
        handled += activateTimers();
    return handled > 0;
}

void EpollDispatcher::registerSocketNotifier(QSocketNotifier* notifier)
{
    const int fd = static_cast<int>(notifier->socket());
    Watch& w = m_watches[fd];
    switch (notifier->type()) {
    case QSocketNotifier::Read:
        w.read = notifier;
        break;
    case QSocketNotifier::Write:
        w.write = notifier;
        break;
    case QSocketNotifier::Exception:
        w.exception = notifier;
        break;
    }
    rewatch(fd, w);
}

void EpollDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier)
{
    const int fd = static_cast<int>(notifier->socket());
    const auto it = m_watches.find(fd);
    if (it == m_watches.end())
        return;
    Watch& w = it->second;
    if (w.read == notifier)
        w.read = nullptr;
    if (w.write == notifier)
        w.write = nullptr;
    if (w.exception == notifier)
        w.exception = nullptr;
    rewatch(fd, w);
    if (!w.read && !w.write && !w.exception)
        m_watches.erase(it);
}

void EpollDispatcher::rewatch(int fd, const Watch& w)
{
    epoll_event e {};
    e.data.fd = fd;
    // EPOLLHUP and EPOLLERR are always reported by epoll, so only the wanted directions are
    // requested.
    if (w.read)
        e.events |= EPOLLIN | EPOLLRDHUP;
    if (w.write)
        e.events |= EPOLLOUT;
    if (w.exception)
        e.events |= EPOLLPRI;
    if (e.events == 0) {
        // A descriptor already closed has left epoll by itself.
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, &e);
        return;
    }
    // The descriptor may be one epoll still holds, or a new one under the
    // number of one closed before its notifiers were taken out.
    if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &e) != 0 && errno == ENOENT)
        ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e);
}

void EpollDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object)
{
    unregisterTimer(timerId);
    const qint64 due = now() + interval;
    // For a timer registered at 1000 ms with a 250 ms interval, due is 1250.
    m_timers[timerId] = Timer {interval, timerType, object, due};
    m_due.emplace(due, timerId);
}

bool EpollDispatcher::unregisterTimer(int timerId)
{
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return false;
    // m_due is keyed by the (due time, id) pair, so erasing needs the exact due time stored in
    // m_timers.
    m_due.erase({it->second.dueMs, timerId});
    m_timers.erase(it);
    return true;
}

bool EpollDispatcher::unregisterTimers(QObject* object)
{
    bool any = false;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->second.object == object) {
            m_due.erase({it->second.dueMs, it->first});
            it = m_timers.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

QList<QAbstractEventDispatcher::TimerInfo> EpollDispatcher::registeredTimers(QObject* object) const
{
    QList<TimerInfo> timers;
    for (const auto& [id, t] : m_timers) {
        if (t.object == object)
            timers.append(TimerInfo(id, static_cast<int>(t.intervalMs), t.type));
    }
    return timers;
}

int EpollDispatcher::remainingTime(int timerId)
{
    const auto it = m_timers.find(timerId);
    if (it == m_timers.end())
        return -1;
    // An overdue timer reports 0, not a negative time.
    return static_cast<int>(std::max<qint64>(0, it->second.dueMs - now()));
}

void EpollDispatcher::wakeUp()
{
    ::eventfd_write(m_wake, 1);
}

void EpollDispatcher::interrupt()
{
    m_interrupted.store(true);
    wakeUp();
}

int EpollDispatcher::activateTimers()
{
    const qint64 at = now();
    std::vector<int> due;
    // Due ids are collected before firing any, because firing re-inserts entries into m_due and
    // would disturb this walk.
    for (auto it = m_due.begin(); it != m_due.end() && it->first <= at; ++it)
        due.push_back(it->second);
    int fired = 0;
    for (const int id : due) {
        // A timer stopped or started anew by one fired before is not fired
        // now; one that fires is due again an interval from now.
        const auto it = m_timers.find(id);
        if (it == m_timers.end() || it->second.dueMs > at)
            continue;
        m_due.erase({it->second.dueMs, id});
        // The next due time counts from now, not from the old due time, so a late timer does not
        // fire in a burst: due at 1250 and fired at 1300 with a 250 ms interval, it is next due at
        // 1550.
        it->second.dueMs = at + it->second.intervalMs;
        m_due.emplace(it->second.dueMs, id);
        QTimerEvent event(id);
        QCoreApplication::sendEvent(it->second.object, &event);
        ++fired;
        if (m_interrupted.load())
            break;
    }
    return fired;
}

int EpollDispatcher::msToNextTimer() const
{
    if (m_due.empty())
        return -1;
    const qint64 wait = m_due.begin()->first - now();
    // An overdue timer gives 0, so the wait does not block; a far one is capped at INT_MAX for
    // epoll_wait.
    return static_cast<int>(std::clamp<qint64>(wait, 0, INT_MAX));
}
