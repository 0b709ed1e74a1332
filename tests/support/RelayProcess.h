#pragma once

#include <QProcess>
#include <QStringList>

#include <utility>

// The relay program itself, as an operator starts it, on a free loopback
// port. started() is true once it says "listening"; otherwise it has ended
// and status() and errors() tell why.
class RelayProcess {
public:
    explicit RelayProcess(const QString& program, QStringList extra = {}, int timeoutMs = 10000)
    {
        m_process.start(program, QStringList {"--listen", "127.0.0.1", "--port", "0"} + std::move(extra));
        if (!m_process.waitForStarted(timeoutMs))
            return;
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(timeoutMs);
        const QByteArray line = m_process.readLine().trimmed();
        if (line.startsWith("listening "))
            m_port = static_cast<quint16>(line.mid(10).toUInt());
        else
            m_process.waitForFinished(timeoutMs);
    }
    ~RelayProcess()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    RelayProcess(const RelayProcess&) = delete;
    RelayProcess& operator=(const RelayProcess&) = delete;

    bool started() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    int status() const { return m_process.exitCode(); }
    // What it wrote to stderr so far.
    QByteArray errors()
    {
        m_errors += m_process.readAllStandardError();
        return m_errors;
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_errors;
};
