#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <cmath>

// A windowed control of the table (list, text box, tool strip, video or web
// view): a real child widget, so it lies above every picture and label. It
// keeps the unrounded scaled design rectangle it was given; the widget itself
// sits on whole pixels, rounded to nearest with halves to even.
template <typename W>
class WindowedControl {
public:
    WindowedControl() = default;
    explicit WindowedControl(W* widget) : m_widget(widget) {}

    W* widget() const { return m_widget.data(); }
    W* operator->() const { return m_widget.data(); }

    double Left() const { return m_rect.left(); }
    double Top() const { return m_rect.top(); }
    double Width() const { return m_rect.width(); }
    double Height() const { return m_rect.height(); }
    QRectF rect() const { return m_rect; }

    void setLeft(double v) { m_rect.moveLeft(v); place(); }
    void setTop(double v) { m_rect.moveTop(v); place(); }
    void setWidth(double v) { m_rect.setWidth(v); place(); }
    void setHeight(double v) { m_rect.setHeight(v); place(); }
    void setRect(const QRectF& r) { m_rect = r; place(); }

    void setVisible(bool v) { if (m_widget) m_widget->setVisible(v); }
    bool isVisible() const { return m_widget && !m_widget->isHidden(); }

private:
    static int whole(double v) { return static_cast<int>(std::nearbyint(v)); }
    void place()
    {
        if (m_widget)
            m_widget->setGeometry(whole(m_rect.left()), whole(m_rect.top()), whole(m_rect.width()),
                whole(m_rect.height()));
    }

    QPointer<W> m_widget;
    QRectF m_rect;
};
