#pragma once

#include "social/chat/BubbleFade.h"

#include <QLabel>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

// One speech bubble window (frmSpeakBox) of a screen position: borderless,
// topmost, outside the taskbar, cut to its picture without the key colour,
// fading under its own timer and parked off the screen between phrases.
class SpeechBubble final : public QWidget {
public:
    // The fade was made for a timer that asked for 1 ms and ticked at about
    // 15.6 ms; this tick keeps the bubble's 329 steps at about five seconds.
    static constexpr int kTickMs = 16;

    struct Place {
        QPoint mainTopLeft;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };

    // Shaped from the picture (key colour: its top-left pixel), parked off
    // the screen and shown there.
    SpeechBubble(int position, const QPixmap& picture, Place place);

    int position() const { return m_position; }
    // To its place beside the seat, the phrase set, the fade started from 0.
    void showMe(int seat, const QString& phrase, int perc, int fadeIn, int fadeOut, int showTime, Place place);
    void tmrFadeIn_Timer();
    // The fade stopped and the alpha 0 (the main window was restored).
    void stopFade();

    const BubbleFade& fade() const { return m_fade; }
    bool fading() const { return m_timer.isActive(); }
    int alpha() const { return m_alpha; }
    QString phrase() const { return m_label->text(); }
    QLabel& label() { return *m_label; }

private:
    void setAlpha(int alpha);

    int m_position;
    QLabel* m_label = nullptr;
    QTimer m_timer;
    BubbleFade m_fade;
    int m_alpha = 255;
};

// The shape of a picture: every pixel whose colour differs from the key
// colour. A key colour below 1 means the picture's top-left pixel.
QRegion KeyColourShape(const QImage& picture, QRgb keyColour = 0);
