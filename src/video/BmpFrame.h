#pragma once

#include <QByteArray>
#include <QImage>

// A video frame is a whole BMP file image: 24 bits per pixel, 160 x 120,
// kept, forwarded and written to a snapshot as it stands. Frames from peers
// are outside bytes: DecodeFrame reads the header itself, never past the
// data, and refuses anything larger than the caps before any pixel memory
// is taken.
namespace bmpframe {

constexpr int kFrameWidth = 160;
constexpr int kFrameHeight = 120;
// A peer may send a larger picture than the own camera does; anything past
// these is dropped so that no peer decides how much memory a view takes.
constexpr int kMaxWidth = 640;
constexpr int kMaxHeight = 480;
constexpr int kMaxFrameBytes = 1024 * 1024;

// The picture scaled to 160 x 120 as a 24-bit bottom-up BMP file image.
QByteArray EncodeFrame(const QImage& picture);

// The picture of a 24-bit uncompressed BMP file image within the caps; a
// null image for anything else (short, truncated, too large, other formats).
QImage DecodeFrame(const QByteArray& data);

}  // namespace bmpframe
