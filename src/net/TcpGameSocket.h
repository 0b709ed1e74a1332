/*
 * Adapts a QTcpSocket to GameSocket: its connect, data, disconnect and error signals become
 * GameSocket's signals, and writes are dropped while not connected.
 */
#pragma once

#include "net/GameSocket.h"

#include <QTcpSocket>

class TcpGameSocket final : public GameSocket {
    Q_OBJECT
public:
    explicit TcpGameSocket(QObject* parent = nullptr);

    void connectToHost(const QString& host, quint16 port) override;
    void close() override;
    void abort() override;
    bool isConnected() const override;
    bool isIdle() const override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    void write(const QByteArray& bytes) override;

private:
    QTcpSocket m_socket;
};
