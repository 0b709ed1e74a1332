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
// connections wait out TIME_WAIT on every ephemeral port. It is tried again
// for a while; when it goes on failing the run stops with kSetUpFailedExit,
// ending the process past libFuzzer's handlers so that no input is kept as
// a finding.

// A failed set-up is tried again this far apart for this long: longer than
// the minute a closed connection holds its port in TIME_WAIT.
constexpr int kSetUpPauseMs = 2000;
constexpr int kSetUpRetryMs = 90 * 1000;
// The exit code of a run whose set-up went on failing.
constexpr int kSetUpFailedExit = 3;

// Says what failed and, unless `failing` (the time since this set-up first
// failed in a row) is past kSetUpRetryMs, lets the event loop run for the
// pause before the caller tries again.
inline void SetUpFailed(QElapsedTimer& failing, const char* what, int error = 0)
{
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
