/*
 * Turns the hall's raw command line into a HallCommandLine. ParseHallCommandLine trims spaces,
 * splits the line at each "$" into numbered fields and converts them through the number, port and
 * single-byte checks below. A field the connection depends on that fails goes into problems and
 * clears connectable; a bad props field is only recorded. Secret byte ranges are measured against
 * the untrimmed line, and the trimmed line is wiped before returning. LeadingNumber and
 * LocationFontSize are small readers used by start-up beside the parser.
 */
#include "app/HallCommandLine.h"

#include "common/Constants.h"

#include <cstring>

namespace {

// Field numbers count from 1, in the order of the "$" that ends each field. After the
// kWatchFields-th "$", a watch-mode line carries the user number.
constexpr int kFieldAccount = 1;
constexpr int kFieldKey = 2;
constexpr int kFieldServerHost = 3;
constexpr int kFieldServerPort = 4;
constexpr int kFieldArea = 5;
constexpr int kFieldMode = 6;
constexpr int kFieldProxyHost = 7;
constexpr int kFieldProxyPort = 8;
constexpr int kFieldProxyUser = 9;
constexpr int kFieldProxyPass = 10;
constexpr int kFieldAuto = 11;
constexpr int kFieldHallTitle = 12;
constexpr int kFieldAutoCaption = 13;
constexpr int kFieldProps = 14;
constexpr int kFieldPropArg = 15;
constexpr int kWatchFields = 5;

constexpr double kLocationDesignFont = 12;
constexpr double kLocationSmallFont = 10;
constexpr int kLocationLongName = 10;
constexpr double kLocationLongNameStep = 2;

// Strips only the space character at both ends, so tabs stay. An all-space text gives an empty
// result because b meets e.
QByteArray trimmedSpaces(const QByteArray& text)
{
    int b = 0;
    int e = text.size();
    while (b < e && text[b] == ' ')
        ++b;
    while (e > b && text[e - 1] == ' ')
        --e;
    return text.mid(b, e - b);
}

// A whole decimal number, blanks around it allowed, nothing else.
std::optional<long long> wholeNumber(const QByteArray& field)
{
    // Only spaces are trimmed, then an optional sign is taken.
    QByteArray t = trimmedSpaces(field);
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    // A lone sign or an empty field has no digits and is refused rather than read as 0.
    if (i >= t.size())
        return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
        value = value * 10 + (t[i] - '0');
        // This check runs after every digit, so value is at most 10^12 before the next multiply
        // and value * 10 + 9 still fits a long long. A 13-digit run such as "1000000000001" is
        // refused.
        if (value > 1'000'000'000'000LL)
            return std::nullopt;
    }
    return negative ? -value : value;
}

// Range-checks into int16, so "40000" or "-32769" is refused instead of wrapping.
std::optional<std::int16_t> int16Field(const QByteArray& field)
{
    auto v = wholeNumber(field);
    if (!v || *v < INT16_MIN || *v > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(*v);
}

// Accepts only 1..65535: "0", "-1" and "65536" are refused. The result therefore fits the quint16
// that HallStart casts it to.
std::optional<std::int32_t> portField(const QByteArray& field)
{
    constexpr long long kMaxPort = 65535;
    auto v = wholeNumber(field);
    if (!v || *v < 1 || *v > kMaxPort)
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

// True when every byte is below 0x80; any multi-byte UTF-8 character fails it. An empty text
// passes.
bool singleByteOnly(const QByteArray& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Built from the field number, name and a fixed phrase, never from the field's text, so no secret
// value reaches the message.
QString fieldProblem(int field, const char* name, const char* what)
{
    return QStringLiteral("command-line field %1 (%2) %3").arg(field).arg(QLatin1String(name), QLatin1String(what));
}

}  // namespace

void HallCommandLine::forgetSecrets()
{
    WipeBytes(loginKey);
    WipeBytes(proxyPass);
}

double LeadingNumber(const QByteArray& text)
{
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
    }
    bool ok = false;
    double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

// For example, a 12-character name on the small table gets 10 - 2 = 8 points; a 10-character name
// on the normal table keeps 12.
double LocationFontSize(const QString& areaName, bool smallTable)
{
    double size = smallTable ? kLocationSmallFont : kLocationDesignFont;
    if (areaName.size() > kLocationLongName)
        size -= kLocationLongNameStep;
    return size;
}

HallCommandLine ParseHallCommandLine(const QByteArray& rawLine)
{
    HallCommandLine out;
    // Counts the leading spaces removed by the trim, so that offsets found in the trimmed line can
    // be shifted back to positions in rawLine for secretRanges.
    int lead = 0;
    while (lead < rawLine.size() && rawLine[lead] == ' ')
        ++lead;
    QByteArray line = trimmedSpaces(rawLine);
    if (line.isEmpty())
        return out;
    out.empty = false;
    // Watch mode is decided by the trimmed line's last byte: a line ending in "$" starts a player,
    // any other ending starts a spectator.
    out.g_bWatchMode = !line.endsWith('$');

    auto blocking = [&out](const QString& problem) {
        out.problems << problem;
        out.connectable = false;
    };

    // Index 0 is unused so field numbers index directly. present marks fields whose closing "$"
    // was found, which tells an empty field apart from a missing one.
    QByteArray fields[HallCommandLine::kMaxFields + 1];
    bool present[HallCommandLine::kMaxFields + 1] = {};
    int start = 0;
    int dollars = 0;
    // Only text ended by "$" becomes a field, and splitting stops after fifteen fields. Text after
    // the last "$" is dropped unless it is the watch-mode user number.
    for (int k = 1; k <= HallCommandLine::kMaxFields; ++k) {
        int i = line.indexOf('$', start);
        if (i < 0)
            break;
        fields[k] = line.mid(start, i - start);
        present[k] = true;
        // Example: for "  ab$key$" the key spans trimmed [3,6), and adding the two leading spaces
        // stores [5,8), the key's bytes in rawLine.
        if (k == kFieldKey || k == kFieldProxyPass)
            out.secretRanges.emplace_back(lead + start, lead + i);
        start = i + 1;
        dollars = k;
        // Once the fifth "$" is found in watch mode, everything after it is read as the user
        // number. A negative or non-numeric rest blocks the connection, and the loop still goes on
        // splitting that rest.
        if (out.g_bWatchMode && k == kWatchFields) {
            QByteArray userNo = line.mid(start);
            auto v = wholeNumber(userNo);
            if (v && *v >= 0)
                out.watchedUserNo = static_cast<double>(*v);
            else
                blocking(QStringLiteral("watched player's user number after field 5 is not a whole number"));
        }
    }
    // Fewer than five "$" leaves no place for the user number.
    if (out.g_bWatchMode && dollars < kWatchFields)
        blocking(QStringLiteral("watch-mode line has no watched player's user number after field 5"));

    out.account = fields[kFieldAccount];
    out.loginKey = fields[kFieldKey];
    WipeBytes(fields[kFieldKey]);
    // Both must be single-byte; HallStart later reads the account as Latin-1.
    if (!singleByteOnly(out.account))
        blocking(fieldProblem(kFieldAccount, "account name", "holds characters outside the single-byte range"));
    if (!singleByteOnly(out.loginKey))
        blocking(fieldProblem(kFieldKey, "login key", "holds characters outside the single-byte range"));

    out.serverHost = QString::fromUtf8(fields[kFieldServerHost]);
    // A missing port and a malformed one are reported apart, and both block.
    if (!present[kFieldServerPort]) {
        blocking(fieldProblem(kFieldServerPort, "game server port", "is missing"));
    } else if (auto port = portField(fields[kFieldServerPort])) {
        out.serverPort = *port;
    } else {
        blocking(fieldProblem(kFieldServerPort, "game server port", "is not a port number from 1 to 65535"));
    }

    out.areaName = QString::fromUtf8(fields[kFieldArea]);

    // A missing mode keeps 0, while a present but non-numeric or out-of-range one blocks.
    if (present[kFieldMode]) {
        if (auto mode = int16Field(fields[kFieldMode]))
            out.g_iConnectMode = *mode;
        else
            blocking(fieldProblem(kFieldMode, "connection mode", "is not a whole number"));
    }

    out.proxyHost = QString::fromUtf8(fields[kFieldProxyHost]);
    out.proxyUser = fields[kFieldProxyUser];
    out.proxyPass = fields[kFieldProxyPass];
    WipeBytes(fields[kFieldProxyPass]);
    // Proxy checks block only in SOCKS5 mode. In other modes a bad proxy port is passed over and
    // proxyPort stays 0.
    const bool viaProxy = out.g_iConnectMode == CONNECT_SOCKS5;
    if (present[kFieldProxyPort]) {
        if (auto port = portField(fields[kFieldProxyPort]))
            out.proxyPort = *port;
        else if (viaProxy)
            blocking(fieldProblem(kFieldProxyPort, "proxy port", "is not a port number from 1 to 65535"));
    } else if (viaProxy) {
        blocking(fieldProblem(kFieldProxyPort, "proxy port", "is missing"));
    }
    if (viaProxy && out.proxyUser.size() > HallCommandLine::kMaxProxyCredential)
        blocking(fieldProblem(kFieldProxyUser, "proxy user name", "is longer than 255 bytes"));
    if (viaProxy && out.proxyPass.size() > HallCommandLine::kMaxProxyCredential)
        blocking(fieldProblem(kFieldProxyPass, "proxy password", "is longer than 255 bytes"));

    // On only when the leading number is exactly 1: "1", " 1.0" and "1xyz" turn it on, while "2"
    // or an empty field do not.
    out.g_bAutoMode = present[kFieldAuto] && LeadingNumber(fields[kFieldAuto]) == 1.0;
    out.hallTitle = QString::fromUtf8(fields[kFieldHallTitle]);
    out.g_sAutoCaption = QString::fromUtf8(fields[kFieldAutoCaption]);

    // The props fields never block; on failure the default 0 stays and the problem line says so.
    if (present[kFieldProps]) {
        if (auto v = int16Field(fields[kFieldProps]))
            out.g_iPropAllowed = *v;
        else
            out.problems << fieldProblem(kFieldProps, "props switch", "is not a whole number; props stay off");
    }
    if (present[kFieldPropArg]) {
        if (auto v = int16Field(fields[kFieldPropArg]))
            out.g_iPropInitArg = *v;
        else
            out.problems << fieldProblem(kFieldPropArg, "props value", "is not a whole number; 0 is used");
    }
    WipeBytes(line);
    return out;
}
