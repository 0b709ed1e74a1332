/*
 * Real clock: steady_clock for elapsed milliseconds, Qt's local time for the time of day, and two
 * kinds of wait.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <thread>

std::int64_t RealClock::steadyMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double RealClock::secondsSinceMidnight() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void RealClock::runEventsFor(int ms)
{
    // Without an application object no event loop can run, so a positive wait becomes a plain
    // sleep; zero or negative returns at once.
    if (ms <= 0 || QCoreApplication::instance() == nullptr) {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    QEventLoop loop;
    // PreciseTimer keeps the loop's end close to ms.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void RealClock::block(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
