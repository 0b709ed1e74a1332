/*
 * Drives the main tick with a single-shot pass timer, started again only by Enable, Wake or
 * PassEnded, and a repeating keep-alive timer. Socket events wake a resting tick.
 */
#include "net/TickTimers.h"

#include "net/GameSocket.h"
#include "net/SessionTimings.h"

TickTimers::TickTimers(GameSocket& socket, const SessionTimings& timings)
{
    // Single-shot, so passes never overlap or queue up: each one is started only after the
    // previous one has ended.
    m_pass.setSingleShot(true);
    m_pass.setInterval(timings.tickMs);
    connect(&m_pass, &QTimer::timeout, this, &TickTimers::passDue);
    m_keepAlive.setInterval(timings.keepAliveMs);
    connect(&m_keepAlive, &QTimer::timeout, this, &TickTimers::keepAliveDue);
    // The connection watch must see a lost connection.
    connect(&socket, &GameSocket::closed, this, &TickTimers::Wake);
    connect(&socket, &GameSocket::failed, this, &TickTimers::Wake);
    connect(&socket, &GameSocket::connected, this, &TickTimers::Wake);
    connect(&socket, &GameSocket::dataArrived, this, &TickTimers::Wake);
}

void TickTimers::Enable()
{
    m_enabled = true;
    // During a pass the timer is not started; PassEnded starts it if the tick is still on.
    if (!m_inPass && !m_pass.isActive())
        m_pass.start();
}

void TickTimers::Disable()
{
    m_enabled = false;
    m_pass.stop();
}

void TickTimers::Wake()
{
    // The guards keep a pass that is already due from being pushed back, because starting an
    // active QTimer restarts its period.
    if (m_enabled && !m_inPass && !m_pass.isActive())
        m_pass.start();
}

void TickTimers::StartKeepAlive()
{
    // Restarting the active timer would postpone the next keep-alive, so repeated calls keep the
    // same period.
    if (!m_keepAlive.isActive())
        m_keepAlive.start();
}

void TickTimers::StopKeepAlive()
{
    m_keepAlive.stop();
}

void TickTimers::PassBegins()
{
    m_inPass = true;
    m_pass.stop();
}

// With more false the tick rests until something calls Wake.
void TickTimers::PassEnded(bool more)
{
    m_inPass = false;
    // A pass that switched the tick off (leaving the table) keeps it off.
    if (m_enabled && more)
        m_pass.start();
}
