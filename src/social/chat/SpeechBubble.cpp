/*
 * Makes one speech-bubble window per screen position. The constructor shapes the window to its
 * picture, places the label, parks the bubble off the screen and shows it there. showMe moves it
 * beside the seat, sets the phrase and starts the fade; the 16 ms timer then calls
 * tmrFadeIn_Timer, which applies each BubbleFade step and parks the bubble when the fade ends.
 * stopFade cuts this short.
 */
#include "social/chat/SpeechBubble.h"

#include "common/Texts.h"
#include "ui/TableControls.h"

#include <QBitmap>
#include <QPalette>

namespace {

constexpr QSize kLabelSize {140, 50};
constexpr double kLabelFont = 10.5;

}  // namespace

QRegion KeyColourShape(const QImage& picture, QRgb keyColour)
{
    if (picture.isNull())
        return {};
    // The conversion gives every pixel one format, so the key compares pixel by pixel.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb key = keyColour < 1 ? image.pixel(0, 0) : keyColour;
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(key, Qt::MaskInColor)));
}

SpeechBubble::SpeechBubble(int position, const QPixmap& picture, Place place)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_position(position)
{
    setObjectName(QStringLiteral("%1speak").arg(position));
    setWindowTitle(QString::fromUtf8(texts::social::kSpeakBoxCaption));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A null picture gives a 1x1 window; its shape is empty, so no mask is set.
    setFixedSize(picture.isNull() ? QSize(1, 1) : picture.size());
    QPalette palette = this->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    setPalette(palette);
    setAutoFillBackground(true);
    const QRegion shape = KeyColourShape(picture.toImage());
    if (!shape.isEmpty())
        setMask(shape);

    m_label = new QLabel(this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setFont(SongFont(kLabelFont));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setText(QStringLiteral("  "));
    m_label->setGeometry(QRect(BubbleLabelPlace(position, place.scaleX, place.scaleY), kLabelSize));

    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tmrFadeIn_Timer(); });

    // The parked place is worked out from the shown place and the window's size.
    move(BubbleParkedPlace(position, BubblePlace(position, place.mainTopLeft, place.scaleX, place.scaleY), size()));
    show();
}

void SpeechBubble::showMe(int seat, const QString& phrase, int perc, int fadeIn, int fadeOut, int showTime, Place place)
{
    // For a seat outside 0..3 the bubble stays where it is, but the phrase is still set and the
    // fade still starts.
    if (seat >= 0 && seat <= 3)
        move(BubblePlace(seat, place.mainTopLeft, place.scaleX, place.scaleY));
    m_label->setText(phrase);
    // The counter starts again from 0; the window's opacity changes only on the first tick.
    m_fade.start(perc, fadeIn, fadeOut, showTime);
    m_timer.start();
}

void SpeechBubble::tmrFadeIn_Timer()
{
    const BubbleFade::Step step = m_fade.tick();
    if (step.alpha)
        setAlpha(*step.alpha);
    if (step.park) {
        m_timer.stop();
        m_label->clear();
        // The end of a fade parks the bubble at twice its width left of the screen's edge, at its
        // current height.
        move(-2 * width(), y());
    }
}

void SpeechBubble::stopFade()
{
    m_timer.stop();
    // Clearing running makes any later tick return an empty step.
    m_fade.running = false;
    setAlpha(0);
}

void SpeechBubble::setAlpha(int alpha)
{
    // The alpha is kept as an integer for alpha(), apart from the opacity.
    m_alpha = alpha;
    setWindowOpacity(alpha / 255.0);
}
