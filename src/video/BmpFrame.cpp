/*
 * Writes and reads the 24-bit uncompressed BMP images that carry video frames. EncodeFrame fills a
 * zeroed buffer, sets the header fields at their fixed offsets in little-endian order, and copies
 * rows bottom-up with red and blue swapped. DecodeFrame checks every header field it relies on
 * before it allocates the picture, and it reads either row order.
 */
#include "video/BmpFrame.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace bmpframe {
namespace {

constexpr int kFileHeaderBytes = 14;
constexpr int kInfoHeaderBytes = 40;
constexpr int kHeaderBytes = kFileHeaderBytes + kInfoHeaderBytes;

int rowBytes(int width)
{
    // Each row is padded to a multiple of four bytes: width 160 gives 480 bytes, and width 5 gives
    // 15 rounded up to 16.
    return (width * 3 + 3) & ~3;
}

template <typename T>
void put(QByteArray& out, int at, T value)
{
    qToLittleEndian(value, out.data() + at);
}

template <typename T>
T get(const QByteArray& in, int at)
{
    return qFromLittleEndian<T>(in.constData() + at);
}

}  // namespace

QByteArray EncodeFrame(const QImage& picture)
{
    const QImage rgb = picture.scaled(kFrameWidth, kFrameHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB888);
    const int stride = rowBytes(kFrameWidth);
    const int pixelBytes = stride * kFrameHeight;
    // The zero fill leaves compression, resolution and colour counts at zero. For 160 x 120 the
    // image is 54 + 57600 bytes.
    QByteArray out(kHeaderBytes + pixelBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    put<std::uint32_t>(out, 2, static_cast<std::uint32_t>(out.size()));
    put<std::uint32_t>(out, 10, kHeaderBytes);
    put<std::uint32_t>(out, 14, kInfoHeaderBytes);
    put<std::int32_t>(out, 18, kFrameWidth);
    // A positive height marks the rows as stored bottom-up.
    put<std::int32_t>(out, 22, kFrameHeight);
    put<std::uint16_t>(out, 26, 1);
    put<std::uint16_t>(out, 28, 24);
    put<std::uint32_t>(out, 34, static_cast<std::uint32_t>(pixelBytes));
    for (int y = 0; y < kFrameHeight; ++y) {
        const uchar* src = rgb.constScanLine(kFrameHeight - 1 - y);
        char* dst = out.data() + kHeaderBytes + y * stride;
        for (int x = 0; x < kFrameWidth; ++x) {
            // BMP stores each pixel as blue, green, red, the reverse of Format_RGB888.
            dst[3 * x] = static_cast<char>(src[3 * x + 2]);
            dst[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
            dst[3 * x + 2] = static_cast<char>(src[3 * x]);
        }
    }
    return out;
}

QImage DecodeFrame(const QByteArray& data)
{
    if (data.size() < kHeaderBytes || data.size() > kMaxFrameBytes || data[0] != 'B' || data[1] != 'M')
        return {};
    const std::uint32_t offset = get<std::uint32_t>(data, 10);
    const std::uint32_t infoBytes = get<std::uint32_t>(data, 14);
    const std::int32_t width = get<std::int32_t>(data, 18);
    const std::int32_t rawHeight = get<std::int32_t>(data, 22);
    const std::uint16_t bits = get<std::uint16_t>(data, 28);
    const std::uint32_t compression = get<std::uint32_t>(data, 30);
    if (infoBytes < kInfoHeaderBytes || bits != 24 || compression != 0)
        return {};
    // The smallest height is negated with care: it has no positive twin.
    if (rawHeight == INT32_MIN || rawHeight == 0 || width <= 0 || width > kMaxWidth)
        return {};
    const int height = std::abs(rawHeight);
    if (height > kMaxHeight)
        return {};
    const qint64 stride = rowBytes(width);
    // The pixel data must start after both headers and fit in what remains of the buffer, so every
    // row read below stays inside data.
    if (offset < kFileHeaderBytes + infoBytes || offset > static_cast<std::uint32_t>(data.size())
        || data.size() - static_cast<qint64>(offset) < stride * height)
        return {};
    QImage picture(width, height, QImage::Format_RGB888);
    // A negative height marks top-down rows, which are copied in order.
    const bool bottomUp = rawHeight > 0;
    for (int y = 0; y < height; ++y) {
        const int row = bottomUp ? height - 1 - y : y;
        const auto* src = reinterpret_cast<const uchar*>(data.constData() + offset + row * stride);
        uchar* dst = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    return picture;
}

}  // namespace bmpframe
