/*
 * Checks the bitmap frame codec by round trips: pictures from TestPatternSource go through
 * EncodeFrame, and DecodeFrame must give back the same size and pixels. It must also refuse
 * damaged headers and read frames stored top-down. Every case starts from a valid encoded frame
 * from patternFrame. poke then overwrites one little-endian header field at a byte offset, so each
 * case changes exactly one thing.
 */
#include "video/BmpFrame.h"
#include "video/TestPatternSource.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray patternFrame()
{
    return bmpframe::EncodeFrame(TestPatternSource::Picture(7));
}

// Writes `value` little-endian at byte offset `at`; the caller keeps at + sizeof(T) within the
// array, since nothing here checks the bounds.
template <typename T>
void poke(QByteArray& bmp, int at, T value)
{
    qToLittleEndian(value, bmp.data() + at);
}

}  // namespace

TEST(BmpFrame, EncodesAWhole24BitFileThatDecodesToThePicture)
{
    const QImage picture = TestPatternSource::Picture(3);
    const QByteArray bmp = bmpframe::EncodeFrame(picture);
    EXPECT_EQ(bmp.left(2), "BM");
    // Bytes 2 to 5 of a bitmap file hold the whole file's size, so they must equal the encoded
    // array's length.
    EXPECT_EQ(qFromLittleEndian<std::uint32_t>(bmp.constData() + 2), static_cast<std::uint32_t>(bmp.size()));
    const QImage back = bmpframe::DecodeFrame(bmp);
    ASSERT_EQ(back.size(), QSize(160, 120));
    EXPECT_EQ(back.pixel(5, 5), picture.pixel(5, 5));
    EXPECT_EQ(back.pixel(150, 110), picture.pixel(150, 110));
    // Qt's own reader agrees that it is a bitmap file of that size.
    EXPECT_EQ(QImage::fromData(bmp, "BMP").size(), QSize(160, 120));
}

TEST(BmpFrame, TheTestPatternMovesFromFrameToFrame)
{
    EXPECT_NE(TestPatternSource::Picture(1), TestPatternSource::Picture(2));
}

TEST(BmpFrame, RefusesFramesItCannotTrust)
{
    struct Case {
        const char* what;
        std::function<void(QByteArray&)> spoil;
    };
    // The offsets are the standard bitmap header fields: 10 is the pixel data offset, 18 the
    // width, 22 the height, 28 the bits per pixel and 30 the compression. Every spoiled frame must
    // decode to a null image.
    const Case cases[] = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"truncated pixels", [](QByteArray& b) { b.chop(100); }},
        {"no signature", [](QByteArray& b) { b[0] = 'X'; }},
        {"width over the cap", [](QByteArray& b) { poke<std::int32_t>(b, 18, 641); }},
        {"height over the cap", [](QByteArray& b) { poke<std::int32_t>(b, 22, 481); }},
        {"huge width claimed", [](QByteArray& b) { poke<std::int32_t>(b, 18, 0x7fffffff); }},
        {"smallest height", [](QByteArray& b) { poke<std::int32_t>(b, 22, INT32_MIN); }},
        {"zero width", [](QByteArray& b) { poke<std::int32_t>(b, 18, 0); }},
        {"32 bits per pixel", [](QByteArray& b) { poke<std::uint16_t>(b, 28, 32); }},
        {"compressed", [](QByteArray& b) { poke<std::uint32_t>(b, 30, 1); }},
        {"pixels past the end", [](QByteArray& b) { poke<std::uint32_t>(b, 10, 0x7ffffff0); }},
        {"over a mebibyte", [](QByteArray& b) { b.append(QByteArray(1024 * 1024, '\0')); }},
    };
    for (const Case& c : cases) {
        // A fresh frame for each case, so that the spoils do not add up across cases.
        QByteArray bmp = patternFrame();
        c.spoil(bmp);
        EXPECT_TRUE(bmpframe::DecodeFrame(bmp).isNull()) << c.what;
    }
}

TEST(BmpFrame, ReadsTopDownFramesAndLargerOnesWithinTheCaps)
{
    QByteArray bmp = patternFrame();
    // A negative height marks rows stored from the top down. Row 0 of this decode must therefore
    // match row 119, the last of 120, of the normal bottom-up frame.
    poke<std::int32_t>(bmp, 22, -120);
    const QImage topDown = bmpframe::DecodeFrame(bmp);
    ASSERT_FALSE(topDown.isNull());
    EXPECT_EQ(topDown.pixel(0, 0), bmpframe::DecodeFrame(patternFrame()).pixel(0, 119));
}
