/*
 * Converts between Qt text and GBK bytes with iconv's CP936. decode converts the whole buffer at
 * once and turns each bad byte into U+FFFD. encode converts one character at a time, so a
 * character CP936 lacks costs only a "?", and ASCII bypasses iconv. readField, isSingleByte and
 * displayWidth are built on these two.
 */
#include "common/Gbk.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace gbk {
namespace {

// One conversion with iconv; on an unconvertible input unit it writes
// `replacement` and skips `skipOnError` bytes of input.
QByteArray convert(const char* to, const char* from, const QByteArray& in, const QByteArray& replacement,
                   std::size_t skipOnError)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    // Four output bytes per input byte plus a margin. If the buffer still fills, E2BIG appends the
    // part written and loops again.
    std::vector<char> buffer(in.size() * 4 + 16);
    char* inPtr = const_cast<char*>(in.constData());
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        std::size_t outLeft = buffer.size();
        std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), static_cast<qsizetype>(buffer.size() - outLeft));
        if (rc != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL: replace one unit and go on.
        out.append(replacement);
        // With a skip of 1, decode writes U+FFFD for one bad byte and resumes at the next one.
        std::size_t skip = std::min(skipOnError, inLeft);
        inPtr += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    iconv_t cd = reinterpret_cast<iconv_t>(-1);
    // Character by character, so that one that GBK lacks becomes "?" alone;
    // ASCII passes straight through and one converter serves the whole text.
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.unicode() < 0x80) {
            out.append(static_cast<char>(c.unicode()));
            continue;
        }
        // A surrogate pair goes to iconv as one UTF-8 sequence.
        qsizetype len = (c.isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QByteArray utf8 = text.mid(i, len).toUtf8();
        i += len - 1;
        if (cd == reinterpret_cast<iconv_t>(-1))
            cd = iconv_open("CP936", "UTF-8");
        char buffer[8];
        char* inPtr = utf8.data();
        std::size_t inLeft = static_cast<std::size_t>(utf8.size());
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        // An unopened converter, a failed conversion or a conversion that wrote no bytes all give
        // "?". The reset clears any shift state before the next character.
        if (cd == reinterpret_cast<iconv_t>(-1)
            || iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)
            || outPtr == buffer) {
            out.append('?');
            if (cd != reinterpret_cast<iconv_t>(-1))
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            continue;
        }
        out.append(buffer, static_cast<qsizetype>(outPtr - buffer));
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return out;
}

QString decode(const QByteArray& bytes)
{
    return QString::fromUtf8(convert("UTF-8", "CP936", bytes, "\xEF\xBF\xBD", 1));
}

QString readField(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t lastStart)
{
    QByteArray raw;
    std::size_t i = from;
    // Bytes 'A', 0xB0, 0xA1, 0 read 'A', then the two-byte pair, and stop at the zero. lastStart
    // limits where a character starts, not where it ends.
    while (i < bytes.size() && i <= lastStart) {
        std::uint8_t b = bytes[i];
        if (b == 0)
            break;
        raw.append(static_cast<char>(b));
        if (b >= 128 && i + 1 < bytes.size()) {
            raw.append(static_cast<char>(bytes[i + 1]));
            i += 2;
        } else {
            i += 1;
        }
    }
    return decode(raw);
}

bool isSingleByte(QChar c)
{
    // One byte means ASCII or "?"; a character GBK holds in two bytes gives 2.
    return encode(QString(c)).size() <= 1;
}

int displayWidth(const QString& text)
{
    // Every character encodes to one GBK byte or two ("?" for one it lacks).
    return static_cast<int>(encode(text).size());
}

}
