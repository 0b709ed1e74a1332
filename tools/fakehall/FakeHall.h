#pragma once

#include "platform/HallLink.h"
#include "platform/HallListener.h"

#include <QObject>

#include <vector>

// The game hall on the hall link: listens under the hall's title, records
// every message the client posts, and posts requests to the client's window.
class FakeHall final : public QObject {
    Q_OBJECT
public:
    explicit FakeHall(QObject* parent = nullptr);

    bool listen(const QString& title) { return m_listener.listen(title); }
    void close() { m_listener.close(); }
    // Posts one record (parameters 0) to the window with that title.
    bool post(const QString& windowTitle, std::uint32_t msg);

    const std::vector<HallMessage>& received() const { return m_received; }
    int count(std::uint32_t msg) const;

signals:
    void messageReceived(quint32 msg, quint32 wParam, quint32 lParam);

private:
    HallListener m_listener;
    SocketHallPoster m_poster;
    std::vector<HallMessage> m_received;
};
