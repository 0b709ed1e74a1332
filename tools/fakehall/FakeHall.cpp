/*
 * Records each message the listener delivers and re-emits it as a signal, posts bare requests
 * through the socket poster, and counts recorded messages by number.
 */
#include "FakeHall.h"

FakeHall::FakeHall(QObject* parent)
    : QObject(parent)
    , m_listener([this](const HallMessage& m) {
        m_received.push_back(m);
        emit messageReceived(m.msg, m.wParam, m.lParam);
    })
{
}

bool FakeHall::post(const QString& windowTitle, std::uint32_t msg)
{
    return m_poster.post(windowTitle, {HallMessage {msg, 0, 0}});
}

int FakeHall::count(std::uint32_t msg) const
{
    int n = 0;
    for (const HallMessage& m : m_received)
        n += m.msg == msg ? 1 : 0;
    return n;
}
