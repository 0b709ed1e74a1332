#include "video/VideoView.h"

#include "video/BmpFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr double kTwipsPerPixel = 15.0;
}

VideoView::VideoView(QWidget* parent) : QWidget(parent)
{
    setObjectName("videoView");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VideoView::ShowFrame(const QByteArray& frame)
{
    QImage decoded = bmpframe::DecodeFrame(frame);
    if (decoded.isNull())
        return;
    m_picture = std::move(decoded);
    ++m_shown;
    update();
}

void VideoView::clear()
{
    m_picture = QImage();
    update();
}

void VideoView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_picture.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(rect(), m_picture);
}

void VideoView::mouseMoveEvent(QMouseEvent* event)
{
    // Without a handler of its own the move goes on to the placeholder the
    // view fills, whose watchers know the view by that widget.
    if (!MouseMove) {
        event->ignore();
        return;
    }
    MouseMove(event->position().x() * kTwipsPerPixel, event->position().y() * kTwipsPerPixel);
}

void VideoView::mousePressEvent(QMouseEvent* event)
{
    // A press on the picture never drags the window around it.
    event->accept();
}

VideoView* ViewIn(QWidget* placeholder)
{
    if (!placeholder)
        return nullptr;
    if (auto* view = placeholder->findChild<VideoView*>(QString(), Qt::FindDirectChildrenOnly))
        return view;
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* view = new VideoView(placeholder);
    layout->addWidget(view);
    return view;
}
