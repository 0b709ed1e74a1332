#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <span>

// GBK (code page 936) text, the code page of the wire and of the client's files.
namespace gbk {

// Characters that GBK cannot hold become "?".
QByteArray encode(const QString& text);
// Invalid sequences decode as U+FFFD; never fails.
QString decode(const QByteArray& bytes);

// Reads GBK text from a field of a frame: starts at `from`, a byte of 128 or
// more takes the next byte with it, a zero byte ends the text, and no
// character starts after `lastStart` (a two-byte character starting there may
// take the byte after it, when that byte is inside `bytes`).
QString readField(std::span<const std::uint8_t> bytes, std::size_t from, std::size_t lastStart);

// Display columns: 1 for a single-byte character, 2 for a double-byte one;
// a character GBK cannot hold counts as "?" (1).
int displayWidth(const QString& text);
bool isSingleByte(QChar c);

}
