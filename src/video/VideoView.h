#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <functional>

// A video view: draws the last frame that decoded, scaled to the view. A
// frame that does not decode (or is over the caps) is dropped and the
// picture before it stays. It fills its parent, the placeholder the table's
// layout placed.
class VideoView final : public QWidget {
public:
    explicit VideoView(QWidget* parent);

    void ShowFrame(const QByteArray& frame);
    const QImage& picture() const { return m_picture; }
    int framesShown() const { return m_shown; }
    void clear();

    // The pointer over the view, in twips (15 to a pixel).
    std::function<void(double xTwips, double yTwips)> MouseMove;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    int m_shown = 0;
};

// The view inside a placeholder widget, made on first use.
VideoView* ViewIn(QWidget* placeholder);
