/*
 * Produces frames without a camera: each timer tick draws vertical bars shifted by the frame
 * counter, with the counter in a black box, encodes the picture with bmpframe::EncodeFrame and
 * hands it to FrameCaptured.
 */
#include "video/TestPatternSource.h"

#include "video/BmpFrame.h"

#include <QPainter>

#include <array>

TestPatternSource::TestPatternSource()
{
    m_timer.setInterval(kIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
}

int TestPatternSource::Start()
{
    m_timer.start();
    // Starting always succeeds and returns 0.
    return 0;
}

void TestPatternSource::Stop()
{
    m_timer.stop();
}

QImage TestPatternSource::Picture(int counter)
{
    static constexpr std::array<QRgb, 7> kBars {0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0};
    constexpr int w = bmpframe::kFrameWidth;
    constexpr int h = bmpframe::kFrameHeight;
    QImage picture(w, h, QImage::Format_RGB888);
    // The + 1 makes seven bars cover at least the full width, and the final modulo keeps the index
    // in range.
    const int barWidth = w / static_cast<int>(kBars.size()) + 1;
    for (int x = 0; x < w; ++x) {
        // Each frame shifts the pattern 4 columns to the left: column x now shows what column x +
        // 4 showed before, wrapping at the width.
        const auto bar = static_cast<size_t>(((x + 4 * counter) % w) / barWidth) % kBars.size();
        for (int y = 0; y < h; ++y)
            picture.setPixel(x, y, kBars[bar]);
    }
    QPainter p(&picture);
    p.fillRect(QRect(40, 45, 80, 30), Qt::black);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRect(40, 45, 80, 30), Qt::AlignCenter, QString::number(counter));
    return picture;
}

void TestPatternSource::Tick()
{
    // The counter is post-incremented, so the first frame shows 0.
    const QByteArray frame = bmpframe::EncodeFrame(Picture(m_counter++));
    if (FrameCaptured)
        FrameCaptured(frame);
}
