#pragma once

#include "ui/LazyPicture.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

// The borderless secondary windows of the chat (the history and the phrase
// window): outside the taskbar, a background picture (a plain colour while
// the picture is missing), a constant alpha of 200, and a strip across the
// top that hides the window when clicked.
class ChatWindowFrame : public QWidget {
public:
    // The windows' constant alpha, out of 255.
    static constexpr int kAlpha = 200;

    // The background is decoded when the window first paints: most tables
    // never open these windows.
    using Background = LazyPicture::Source;
    ChatWindowFrame(const QString& caption, QSize size, Background background);

    // The title strip: 305 x 17 pixels at (8, 0).
    QWidget& titleStrip() { return *m_strip; }
    // Shown at a point of the screen, in front.
    void showAt(QPoint topLeft);
    // In the topmost band or out of it; place and size stay.
    void setTopMost(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LazyPicture m_background;
    QWidget* m_strip = nullptr;
};

// Where the history and the phrase window open beside the table: on the
// normal table at 0.30 of the table's width and 0.66 of its height, on the
// small table at 0.22 of the main window's width and 0.595 of its height,
// from the table's corner. `table` is the table's place inside the main window.
QPoint ChatWindowPlace(const QRect& mainWindow, const QRect& table, float scale);
