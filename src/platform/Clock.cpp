#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTime>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <thread>

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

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
    if (ms <= 0 || QCoreApplication::instance() == nullptr) {
        if (ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void RealClock::block(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

VirtualClock::VirtualClock(std::int64_t startMs, double startSecondsOfDay)
    : m_nowMs(startMs), m_startMs(startMs), m_startSecondsOfDay(startSecondsOfDay)
{
}

double VirtualClock::secondsSinceMidnight() const
{
    double s = m_startSecondsOfDay + static_cast<double>(m_nowMs - m_startMs) / 1000.0;
    return std::fmod(s, kSecondsPerDay);
}

void VirtualClock::advance(int ms)
{
    if (ms > 0)
        m_nowMs += ms;
}

void VirtualClock::runEventsFor(int ms)
{
    advance(ms);
    ++m_eventRuns;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::processEvents();
    if (m_hook)
        m_hook(m_nowMs);
}

void VirtualClock::block(int ms)
{
    advance(ms);
    if (ms > 0)
        m_blockedMs += ms;
}
