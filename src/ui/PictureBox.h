#pragma once

#include "ui/LazyPicture.h"
#include "ui/TableItem.h"

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// A picture box: a window in pixels that shows its own picture and paints its
// lightweight pictures and labels in one stacking order, bottom first. Windowed
// children (lists, text boxes, tool strips, web views) are real child widgets
// and therefore always lie above every item; this is the one place that rule
// lives.
class QPainter;

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // A new item on top of the stacking order.
    TableItem& addItem(const QString& name, TableItem::Kind kind);
    // A new item directly above `below` in the stacking order (control-array
    // copies start at their original's level).
    TableItem& addItemAbove(const QString& name, TableItem::Kind kind, const TableItem& below);
    TableItem* find(const QString& name) const;

    // Bottom first.
    const std::vector<TableItem*>& stackingOrder() const { return m_order; }
    void toFront(TableItem& item);
    void toBack(TableItem& item);

    // The box's own picture, drawn at its natural size from the top-left
    // corner; a null picture paints `fallback` over `fallbackSize` instead.
    void setBoxPicture(const QPixmap& picture, QColor fallback, QSizeF fallbackSize);
    // The same with a picture decoded when it is first needed (the first
    // paint, or the first ask), so a large one costs nothing before then.
    void setBoxPicture(LazyPicture::Source source, QColor fallback, QSizeF fallbackSize);
    const QPixmap& boxPicture() const { return m_boxPicture.get(); }
    // An opaque box fills all of itself with this colour first, so nothing
    // behind it shows through around a picture smaller than the box.
    void setBackColor(QColor colour);

    // The top-most visible item under a point, or nullptr.
    TableItem* itemAt(const QPointF& p) const;

    // Schedules a repaint of an area an item covered or covers.
    void areaChanged(const QRectF& area);
    // Paints at once what changed since the last paint (an animation step
    // shows before its wait).
    void paintPending();

signals:
    // item is nullptr over the box's own surface.
    void itemMouseMove(TableItem* item, QPointF position);
    void itemMouseDown(TableItem* item, Qt::MouseButton button);
    void itemMouseUp(TableItem* item, Qt::MouseButton button);
    // A left press and release on the same enabled item.
    void itemClicked(TableItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void allChanged();
    void paintGround(QPainter& painter, const QRegion& region) const;

    std::vector<std::unique_ptr<TableItem>> m_items;
    std::vector<TableItem*> m_order;
    TableItem* m_pressed = nullptr;
    LazyPicture m_boxPicture;
    QColor m_fallback;
    QSizeF m_fallbackSize;
    QColor m_backColor;
    // Changed since the last paint.
    QRegion m_pending;
};
