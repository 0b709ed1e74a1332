#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

// Runs events until done() holds, for exchanges over real loopback sockets.
// limitMs is a safety limit far above what the exchanges take: tests assert
// what arrives, never how fast. False when the limit passed first.
// eachRound runs after the events of every round (a virtual clock moved on,
// so that the client's waits end while the sockets are real).
inline bool WaitFor(const std::function<bool()>& done, int limitMs, const std::function<void()>& eachRound = {})
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (eachRound)
            eachRound();
        QThread::msleep(1);
    }
    return true;
}
