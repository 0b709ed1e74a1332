#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A fuzz target's own set-up: the loopback listeners, the connections and
// the logins that come before the first byte of an input. When one of them
// does not come about it is the machine's trouble or the harness's, not the
// input's: loopback ports, for one, are all taken for a minute when closed
// connections wait out TIME_WAIT on every ephemeral port. The input is then
// left unrun after a pause, and the next one tries again; when the set-up
// has failed for longer than TIME_WAIT lasts with no success between, the
// run stops with kSetUpFailedExit, ending the process past libFuzzer's
// handlers so that no input is kept as a finding. Each input's own time
// stays well inside the run's per-input timeout.

// The pause after a failed set-up, and how long it may go on failing.
constexpr int kSetUpPauseMs = 2000;
constexpr int kSetUpRetryMs = 90 * 1000;
// The exit code of a run whose set-up went on failing.
constexpr int kSetUpFailedExit = 3;

// Since when the set-up has failed with no success between; not valid
// while it succeeds.
inline QElapsedTimer& SetUpFailingSince()
{
    static QElapsedTimer since;
    return since;
}

inline void SetUpSucceeded()
{
    SetUpFailingSince().invalidate();
}

// Says what failed, stops the run when the set-up has failed for
// kSetUpRetryMs, and otherwise lets the event loop run for the pause before
// the caller leaves the input unrun.
inline void SetUpFailed(const char* what, int error = 0)
{
    QElapsedTimer& failing = SetUpFailingSince();
    if (!failing.isValid())
        failing.start();
    std::fprintf(stderr, "==fuzz== set-up, not the input: %s%s%s\n", what, error ? ": " : "",
        error ? std::strerror(error) : "");
    if (failing.hasExpired(kSetUpRetryMs)) {
        std::fprintf(stderr, "==fuzz== the set-up failed for %d s; the run stops, no finding\n",
            kSetUpRetryMs / 1000);
        std::_Exit(kSetUpFailedExit);
    }
    QElapsedTimer paused;
    paused.start();
    while (!paused.hasExpired(kSetUpPauseMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
