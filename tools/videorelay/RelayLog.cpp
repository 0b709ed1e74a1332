/*
 * Writes the relay's stderr lines about refused and dropped logins, bounded per one-second window.
 * refused() writes a line while its origin and the whole window are under their caps, and only
 * counts it otherwise; counted() only counts. Every call to refused(), counted() and flush() first
 * checks whether the window is due to close. When it is, one summary line gives the counted
 * connections by address and by cause, and all counts start again. The clock and writer can be
 * passed in, and default to a steady clock and stderr.
 */
#include "RelayLog.h"

#include <QChar>
#include <QList>
#include <QStringList>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

qint64 steadyMs()
{
    // Started on first use, so times are milliseconds since the first steadyMs() call; only
    // differences between them are used.
    static QElapsedTimer clock = [] {
        QElapsedTimer c;
        c.start();
        return c;
    }();
    return clock.elapsed();
}

void toStderr(const QString& line)
{
    std::fprintf(stderr, "videorelay: %s\n", line.toUtf8().constData());
}

const char* causeName(RelayLog::Cause cause)
{
    switch (cause) {
    case RelayLog::Cause::WrongProof:
        return "wrong proof";
    case RelayLog::Cause::NameInUse:
        return "name in use";
    case RelayLog::Cause::RelayFull:
        return "relay full";
    case RelayLog::Cause::NoProof:
        return "no proof came";
    case RelayLog::Cause::NoChallenge:
        return "no challenge came";
    case RelayLog::Cause::Left:
        return "left";
    case RelayLog::Cause::PastDeadline:
        return "past the login deadline";
    case RelayLog::Cause::Malformed:
        return "malformed";
    case RelayLog::Cause::NotReading:
        return "not reading";
    case RelayLog::Cause::Stalled:
        return "stalled in a full waiting room";
    case RelayLog::Cause::AddressHeldMore:
        return "address held more in a full waiting room";
    case RelayLog::Cause::TurnedAway:
        return "turned away from the full lobby";
    }
    // Reached only by a value outside the named causes.
    return "other";
}

}  // namespace

// No control character can end the line or fake another, no format
// character (such as U+202E, which reverses what follows) can change how the
// rest of the line reads or hide part of it, and no quotation mark can end
// the name early, so that the rest of the name cannot pass for the rest of
// the line.
QString PrintableName(const QString& name)
{
    QString out;
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category kind = QChar::category(c);
        // A quote or backslash gets a backslash before it, so a quote inside the name cannot close
        // the one around it in the line: the name a"b prints as a\"b.
        if (c == U'"' || c == U'\\')
            out += QChar(u'\\');
        // Control, format, line separator and paragraph separator characters each become one
        // U+FFFD, so the count of hidden characters stays visible.
        if (kind == QChar::Other_Control || kind == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            out += QChar(QChar::ReplacementCharacter);
        else
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

RelayLog::RelayLog(Clock now, Writer write)
    : m_now(now ? std::move(now) : Clock(steadyMs)), m_write(write ? std::move(write) : Writer(toStderr))
{
    m_windowStart = m_now();
}

void RelayLog::refused(const QByteArray& origin, const QString& address, const QString& from, const QString& name,
    const QString& why, Cause cause)
{
    // The window is checked first, so a refusal after a quiet spell counts toward the new window,
    // not the old one.
    startWindowIfDue();
    Held& held = m_window[origin];
    held.address = address;
    // With kLinesPerAddress at 5, the sixth refusal from one origin in a window is only counted
    // for the summary. The same holds for any refusal once 20 lines have gone out in that window.
    if (held.logged >= kLinesPerAddress || m_loggedInAll >= kLinesInAll) {
        count(origin, address, cause);
        return;
    }
    ++held.logged;
    ++m_loggedInAll;
    m_write(QStringLiteral("login of \"%1\" from %2 refused: %3").arg(PrintableName(name), from, why));
}

void RelayLog::counted(const QByteArray& origin, const QString& address, Cause cause)
{
    startWindowIfDue();
    count(origin, address, cause);
}

void RelayLog::count(const QByteArray& origin, const QString& address, Cause cause)
{
    // The latest readable address is kept for the origin, so a /64 is shown by whichever of its
    // addresses came last.
    Held& held = m_window[origin];
    held.address = address;
    ++held.unlogged;
    ++m_causes[cause];
}

void RelayLog::say(const QString& line)
{
    // Bypasses both caps and the window.
    m_write(line);
}

void RelayLog::flush()
{
    // Writes nothing unless the window has run its length.
    startWindowIfDue();
}

void RelayLog::startWindowIfDue()
{
    const qint64 now = m_now();
    const qint64 length = now - m_windowStart;
    // With kWindowMs at 1000 and slack at 50, a window closes once 950 ms have passed. The length
    // printed is the real one, such as 1.3 s when no call came in between.
    if (length < kWindowMs - kWindowSlackMs)
        return;
    std::vector<const Held*> unlogged;
    int total = 0;
    for (const auto& [origin, held] : m_window) {
        if (held.unlogged > 0) {
            unlogged.push_back(&held);
            total += held.unlogged;
        }
    }
    if (total > 0) {
        const int all = total;
        // Most counted first, with ties broken by address, so the same counts always name the same
        // addresses.
        std::sort(unlogged.begin(), unlogged.end(), [](const Held* x, const Held* y) {
            return x->unlogged != y->unlogged ? x->unlogged > y->unlogged : x->address < y->address;
        });
        QStringList parts;
        int named = 0;
        for (const Held* held : unlogged) {
            if (named == kNamedAddresses)
                break;
            parts << QStringLiteral("%1 from %2").arg(held->unlogged).arg(held->address);
            total -= held->unlogged;
            ++named;
        }
        // Example: counts of 7, 4, 2, 1 and 1 give an overall count of 15, name the first three
        // addresses, and end with "2 from 2 other addresses".
        const qsizetype others = static_cast<qsizetype>(unlogged.size()) - named;
        if (others > 0)
            parts << QStringLiteral("%1 from %2 other address%3").arg(total).arg(others).arg(others == 1 ? "" : "es");
        QStringList causes;
        // Causes come in the enum's order, because the map is keyed by it.
        for (const auto& [cause, n] : m_causes)
            causes << QStringLiteral("%1 %2").arg(n).arg(QLatin1String(causeName(cause)));
        m_write(QStringLiteral("%1 more closed before their login in the last %2 s, not logged one by one: %3; "
                               "by cause: %4")
                    .arg(all)
                    .arg(QString::number(static_cast<double>(length) / 1000.0, 'f', 1))
                    .arg(parts.join(QStringLiteral(", ")), causes.join(QStringLiteral(", "))));
    }
    // Everything is reset even when nothing was counted, so the per-address and overall line caps
    // start afresh each window. The new window starts now, not where the old one was due to end.
    m_window.clear();
    m_causes.clear();
    m_loggedInAll = 0;
    m_windowStart = now;
}
