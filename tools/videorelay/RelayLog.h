#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>

// The relay's log on stderr: a line for each refused login, with the address
// it came from and why, never with a secret. Under a flood of logins that
// fail the log stays readable and bounded: up to kLinesPerAddress lines a
// second from one address and kLinesInAll from all of them, and for the
// rest one line a second that counts them by address, so that nothing goes
// uncounted.
class RelayLog {
public:
    static constexpr int kLinesPerAddress = 5;
    static constexpr int kLinesInAll = 20;
    static constexpr qint64 kWindowMs = 1000;
    // How many addresses the counting line names; the others are summed.
    static constexpr int kNamedAddresses = 3;

    using Clock = std::function<qint64()>;
    using Writer = std::function<void(const QString& line)>;
    // By default the steady clock and stderr, each line after "videorelay: ".
    explicit RelayLog(Clock now = {}, Writer write = {});

    // A login of `name` from `from` (address and port) refused for `why`;
    // `origin` is the address as the waiting room counts it, `address` how a
    // person reads it.
    void refused(const QByteArray& origin, const QString& address, const QString& from, const QString& name,
        const QString& why);
    // A connection from `origin` refused before it said anything: counted
    // with the refusals not logged one by one, never a line of its own.
    void counted(const QByteArray& origin, const QString& address);
    // A line of its own, never held back.
    void say(const QString& line);
    // Writes the counting line once the second it counts has passed.
    void flush();

private:
    struct Held {
        QString address;
        int logged = 0;
        int unlogged = 0;
    };
    void startWindowIfDue();

    Clock m_now;
    Writer m_write;
    qint64 m_windowStart = 0;
    int m_loggedInAll = 0;
    std::map<QByteArray, Held> m_window;
};

// The Login's name as a log line may show it.
QString PrintableName(const QString& name);
