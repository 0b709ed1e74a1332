#pragma once

#include "support/SeatReset.h"
#include "net/GameSocket.h"

#include "common/Services.h"
#include "common/TableState.h"


// What the frame fuzz target runs the session on: a socket fed from the fuzz
// input and a hall that answers from a switch (the recorders and the seat
// reset come from tests/support).

// Bytes come from deliver(); writes are counted and dropped.
class FuzzSocket final : public GameSocket {
public:
    void connectToHost(const QString&, quint16) override
    {
        m_connected = true;
        m_inbox.clear();
        emit connected();
    }
    void close() override { m_connected = false; }
    void abort() override { m_connected = false; }
    bool isConnected() const override { return m_connected; }
    bool isIdle() const override { return !m_connected; }
    qint64 bytesAvailable() const override { return m_inbox.size(); }
    QByteArray read(qint64 maxBytes) override
    {
        QByteArray out = m_inbox.left(maxBytes);
        m_inbox.remove(0, out.size());
        return out;
    }
    void write(const QByteArray& bytes) override { written += bytes.size(); }

    void deliver(const QByteArray& bytes)
    {
        m_inbox += bytes;
        emit dataArrived();
    }

    qint64 written = 0;

private:
    bool m_connected = false;
    QByteArray m_inbox;
};

class FuzzHall final : public HallPoster {
public:
    bool windowExists(const QString&) override { return up; }
    bool post(const QString&, const std::vector<HallMessage>& messages) override
    {
        posted += static_cast<int>(messages.size());
        return up;
    }
    bool up = true;
    int posted = 0;
};
