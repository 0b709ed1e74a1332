#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>

// The relay's log on stderr: a line for each refused login, with the address
// it came from and why, never with a secret. Under a flood of logins that
// fail the log stays readable and bounded: up to kLinesPerAddress lines a
// second from one address and kLinesInAll from all of them. The rest, and
// every connection closed before its login that claimed no name, are summed
// on one line a second, by address (the kNamedAddresses with the most named,
// the others together) and by cause, so that no connection the relay closes
// before its login goes uncounted.
class RelayLog {
public:
    static constexpr int kLinesPerAddress = 5;
    static constexpr int kLinesInAll = 20;
    static constexpr qint64 kWindowMs = 1000;
    // A window asked to close this little short of its second closes: the
    // relay's timer may come round a moment early.
    static constexpr qint64 kWindowSlackMs = 50;
    // How many addresses the counting line names; the others are summed.
    static constexpr int kNamedAddresses = 3;

    // Why a connection was closed before its login, as the counting line
    // sums it up.
    enum class Cause {
        WrongProof,
        NameInUse,
        RelayFull,
        // The relay's Proof went out and the client's never came.
        NoProof,
        // The relay's Challenge went out and the client sent none of its own.
        NoChallenge,
        // The client went away first.
        Left,
        PastDeadline,
        Malformed,
        NotReading,
        // Its place went to a newcomer while the waiting room was full.
        Stalled,
        AddressHeldMore,
        // Cut from a full lobby before it had a place.
        TurnedAway,
    };

    using Clock = std::function<qint64()>;
    using Writer = std::function<void(const QString& line)>;
    // By default the steady clock and stderr, each line after "videorelay: ".
    explicit RelayLog(Clock now = {}, Writer write = {});

    // A login of `name` from `from` (address and port) refused for `why`;
    // `origin` is the address as the waiting room counts it, `address` how a
    // person reads it.
    void refused(const QByteArray& origin, const QString& address, const QString& from, const QString& name,
        const QString& why, Cause cause);
    // A connection from `origin` closed before its login that claimed no
    // name: counted, never a line of its own.
    void counted(const QByteArray& origin, const QString& address, Cause cause);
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
    void count(const QByteArray& origin, const QString& address, Cause cause);

    Clock m_now;
    Writer m_write;
    qint64 m_windowStart = 0;
    int m_loggedInAll = 0;
    std::map<QByteArray, Held> m_window;
    std::map<Cause, int> m_causes;
};

// The Login's name as a log line may show it.
QString PrintableName(const QString& name);
