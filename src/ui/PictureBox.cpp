/*
 * Implements a widget that owns a list of items plus a separate bottom-first stacking order of raw
 * pointers to them. It paints its ground and then each visible item in that order, and maps mouse
 * and tool-tip events to the top-most item under the pointer. Item changes call areaChanged, which
 * both queues a Qt update and records the pixels in m_pending. paintEvent subtracts what it paints
 * from m_pending, so paintPending can force an immediate repaint of whatever Qt has not painted
 * yet. A press remembers its item, so the matching release and click go to that item.
 */
#include "ui/PictureBox.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent)
{
    // Mouse tracking makes mouseMoveEvent fire without a button held, so the cursor and
    // itemMouseMove follow the pointer over items.
    setMouseTracking(true);
}

PictureBox::~PictureBox() = default;

namespace {
// Pictures and text may sit at fractional positions; a repaint takes in the
// pixels they touch and one more around them.
QRect pixelsOf(const QRectF& area)
{
    // For example (10.5, 3.2, 4 × 4) aligns to pixels 10–14 across and 3–7 down, then widens to
    // 9–15 and 2–8, so antialiased edges are repainted too.
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

// Past this many separate rectangles a pending repaint becomes their
// bounding rectangle, which costs less to paint than to keep apart.
constexpr int kPendingRects = 32;
}

void PictureBox::areaChanged(const QRectF& area)
{
    // An empty area, such as a zero-sized item, schedules nothing.
    if (area.isEmpty())
        return;
    // Clipped to the widget, because pixels outside it would never be subtracted by paintEvent and
    // would stay pending.
    const QRect pixels = pixelsOf(area) & rect();
    if (pixels.isEmpty())
        return;
    m_pending += pixels;
    // With the 33rd separate rectangle, everything collapses into one bounding rectangle: more
    // pixels, but fewer rectangles to keep.
    if (m_pending.rectCount() > kPendingRects)
        m_pending = m_pending.boundingRect();
    // Queues an asynchronous paint of just these pixels; m_pending keeps the record so
    // paintPending can force that paint sooner.
    update(pixels);
}

void PictureBox::allChanged()
{
    // This replaces rather than adds to the pending region, since the whole widget covers any
    // older rectangles.
    m_pending = rect();
    update();
}

void PictureBox::paintPending()
{
    // repaint paints synchronously, and paintEvent then removes these pixels from m_pending; with
    // nothing pending there is no paint.
    if (!m_pending.isEmpty())
        repaint(m_pending);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    // After a resize any pixel may show new ground, so all of them are marked.
    QWidget::resizeEvent(event);
    allChanged();
}

TableItem& PictureBox::addItem(const QString& name, TableItem::Kind kind)
{
    // m_items owns each item for the box's lifetime; m_order holds the same pointers in painting
    // order and is what painting, hit-testing, toFront and toBack use.
    m_items.push_back(std::make_unique<TableItem>(*this, name, kind));
    m_order.push_back(m_items.back().get());
    // The new item's area is scheduled for repaint so it appears without a full refresh.
    areaChanged(m_items.back()->paintedArea());
    return *m_items.back();
}

TableItem& PictureBox::addItemAbove(const QString& name, TableItem::Kind kind, const TableItem& below)
{
    m_items.push_back(std::make_unique<TableItem>(*this, name, kind));
    auto at = std::find(m_order.begin(), m_order.end(), &below);
    // If `below` is not in the order, find returns end and the new item goes on top as in addItem;
    // otherwise it goes right after `below`, so it paints later and lies above it.
    m_order.insert(at == m_order.end() ? at : at + 1, m_items.back().get());
    areaChanged(m_items.back()->paintedArea());
    return *m_items.back();
}

TableItem* PictureBox::find(const QString& name) const
{
    // Searches in creation order, not stacking order; with duplicate names the first created wins,
    // and nullptr means no match.
    for (const auto& item : m_items)
        if (item->name() == name)
            return item.get();
    return nullptr;
}

void PictureBox::toFront(TableItem& item)
{
    // Already on top: nothing moves and nothing repaints.
    if (!m_order.empty() && m_order.back() == &item)
        return;
    auto it = std::find(m_order.begin(), m_order.end(), &item);
    // An item not in this box's order is ignored.
    if (it == m_order.end())
        return;
    m_order.erase(it);
    m_order.push_back(&item);
    // Only the moved item's area repaints, since only what shows there changes.
    areaChanged(item.paintedArea());
}

void PictureBox::toBack(TableItem& item)
{
    if (!m_order.empty() && m_order.front() == &item)
        return;
    auto it = std::find(m_order.begin(), m_order.end(), &item);
    if (it == m_order.end())
        return;
    m_order.erase(it);
    m_order.insert(m_order.begin(), &item);
    areaChanged(item.paintedArea());
}

void PictureBox::setBoxPicture(const QPixmap& picture, QColor fallback, QSizeF fallbackSize)
{
    m_boxPicture = LazyPicture(picture);
    m_fallback = fallback;
    m_fallbackSize = fallbackSize;
    allChanged();
}

void PictureBox::setBoxPicture(LazyPicture::Source source, QColor fallback, QSizeF fallbackSize)
{
    // Reuses the pixmap overload for the fallback and the full repaint, then swaps the empty
    // picture for the lazy source, which is decoded when boxPicture() is first called.
    setBoxPicture(QPixmap(), fallback, fallbackSize);
    m_boxPicture = LazyPicture(std::move(source));
}

void PictureBox::setBackColor(QColor colour)
{
    m_backColor = colour;
    // Only a valid, fully opaque colour tells Qt that the widget covers every pixel, so Qt skips
    // clearing behind it; a translucent or invalid colour does not.
    setAttribute(Qt::WA_OpaquePaintEvent, colour.isValid() && colour.alpha() == 255);
    allChanged();
}

TableItem* PictureBox::itemAt(const QPointF& p) const
{
    // Walks from the top down, so among overlapping items the one painted last wins; hidden items
    // never catch the pointer, but disabled ones do and are filtered by the mouse handlers.
    for (auto it = m_order.rbegin(); it != m_order.rend(); ++it)
        if ((*it)->isVisible() && (*it)->rect().contains(p))
            return *it;
    return nullptr;
}

// The box's ground (colour, picture, fallback), one rectangle of the paint
// region at a time: over a region that is not one rectangle (child controls
// cut out of it) the raster engine fills and blends large areas span by span
// and spreads them over a pool of threads (one per core); one rectangle at a
// time it copies and fills directly.
void PictureBox::paintGround(QPainter& painter, const QRegion& region) const
{
    // Fetching the picture here is what decodes a lazy box picture on the first paint.
    const QPixmap& picture = boxPicture();
    for (const QRect& r : region) {
        painter.setClipRect(r);
        if (m_backColor.isValid())
            painter.fillRect(r, m_backColor);
        if (!picture.isNull()) {
            // Only the part of the picture under this rectangle is copied, at the same
            // coordinates, because the picture is drawn unscaled from the origin.
            if (const QRect area = r & picture.rect(); !area.isEmpty())
                painter.drawPixmap(area.topLeft(), picture, area);
        } else if (m_fallback.isValid()) {
            // The fallback covers only its own size from the origin; a 300×200 fallback in a
            // 400×300 box leaves the right and bottom strips to the back colour.
            painter.fillRect(QRectF(QPointF(0, 0), m_fallbackSize) & QRectF(r), m_fallback);
        }
    }
    // Items are drawn over the whole region next, so the last rectangle's clip must not stay in
    // force.
    painter.setClipping(false);
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    const QRegion& region = event->region();
    // What Qt paints now is no longer pending; anything else stays for paintPending.
    m_pending -= region;
    QPainter painter(this);
    paintGround(painter, region);

    // Bottom first, so later items overdraw earlier ones.
    for (const TableItem* item : m_order) {
        if (!item->isVisible())
            continue;
        // Laying out a label costs even where nothing of it shows.
        if (const QRectF area = item->paintedArea(); area.isEmpty() || !region.intersects(pixelsOf(area)))
            continue;
        if (item->kind() == TableItem::Kind::Label) {
            if (item->caption().isEmpty())
                continue;
            painter.setFont(item->font());
            painter.setPen(item->foreColor());
            // The item's alignment is combined with word wrapping, so a long caption breaks into
            // lines within the item's width.
            painter.drawText(item->rect(), static_cast<int>(item->alignment()) | Qt::TextWordWrap, item->caption());
        } else if (!item->picture().isNull()) {
            // A stretched picture is scaled to fill the item's rectangle; every other picture kind
            // is drawn at its natural size from the rectangle's top-left.
            if (item->kind() == TableItem::Kind::StretchedPicture)
                painter.drawPixmap(item->rect(), item->picture(), QRectF(item->picture().rect()));
            else
                painter.drawPixmap(item->rect().topLeft(), item->picture());
        }
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    TableItem* item = itemAt(event->position());
    // A disabled item counts as the box's own surface, so the cursor stays an arrow and the signal
    // reports nullptr.
    if (item != nullptr && !item->isEnabled())
        item = nullptr;
    setCursor(item != nullptr && item->customPointer() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    emit itemMouseMove(item, event->position());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    TableItem* item = itemAt(event->position());
    if (item != nullptr && !item->isEnabled())
        item = nullptr;
    // Remembered so the release goes to this item even if the pointer has moved off it.
    m_pressed = item;
    emit itemMouseDown(item, event->button());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    TableItem* item = itemAt(event->position());
    if (item != nullptr && !item->isEnabled())
        item = nullptr;
    TableItem* pressed = m_pressed;
    // Cleared before the signals, so each press pairs with exactly one release.
    m_pressed = nullptr;
    // Like a captured mouse, the release goes to the item that was pressed.
    emit itemMouseUp(pressed != nullptr ? pressed : item, event->button());
    // A click needs the left button, a release over an enabled item, and that item being the
    // pressed one. Pressing on A and releasing on B gives itemMouseUp(A) and no click.
    if (event->button() == Qt::LeftButton && item != nullptr && item == pressed)
        emit itemClicked(item);
}

bool PictureBox::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const TableItem* item = itemAt(help->pos());
        // The tip is escaped, so markup characters show as text. Over no item, or over one without
        // a tip, any shown tip is hidden.
        if (item != nullptr && !item->toolTip().isEmpty())
            QToolTip::showText(help->globalPos(), item->toolTip().toHtmlEscaped(), this);
        else
            QToolTip::hideText();
        // The event is consumed either way, so QWidget's own tool-tip handling never runs.
        return true;
    }
    return QWidget::event(event);
}
