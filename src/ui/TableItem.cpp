/*
 * Holds the state of one windowless picture or label and tells its PictureBox what to repaint when
 * that state really changes. Each setter returns early on an unchanged value. Otherwise it records
 * paintedArea, applies the change and hands the old and new areas to changed. A move, hide or new
 * caption therefore repaints both where the item was and where it is now.
 */
#include "ui/TableItem.h"

#include "ui/PictureBox.h"

TableItem::TableItem(PictureBox& box, QString name, Kind kind)
    : m_box(box), m_name(std::move(name)), m_kind(kind)
{
}

QRectF TableItem::paintedArea() const
{
    if (!m_visible)
        return {};
    switch (m_kind) {
    case Kind::Label:
        // Text is clipped to the rect.
        return m_caption.isEmpty() ? QRectF() : m_rect;
    case Kind::StretchedPicture:
        return m_picture.isNull() ? QRectF() : m_rect;
    case Kind::NaturalPicture:
        break;
    }
    if (m_picture.isNull())
        return {};
    // A natural-size picture is drawn at its own size from the rect's corner: a 50x50 picture in a
    // 40x30 rect covers 50x50.
    return QRectF(m_rect.topLeft(), m_picture.deviceIndependentSize());
}

// Every setter leaves the surface alone when nothing changes: a repaint of
// the same pixels costs as much as one of new ones.
void TableItem::changed(const QRectF& before)
{
    // Both areas go to the box, so an item moved to a spot that does not overlap its old one
    // repaints both spots.
    m_box.areaChanged(before);
    m_box.areaChanged(paintedArea());
}

void TableItem::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    const QRectF before = paintedArea();
    // Kinds paint different things: an item with a picture but no caption paints nothing as a
    // Label and its rect as a StretchedPicture.
    m_kind = kind;
    changed(before);
}

void TableItem::setLeft(double v)
{
    if (v == m_rect.left())
        return;
    const QRectF before = paintedArea();
    m_rect.moveLeft(v);
    changed(before);
}

void TableItem::setTop(double v)
{
    if (v == m_rect.top())
        return;
    const QRectF before = paintedArea();
    m_rect.moveTop(v);
    changed(before);
}

void TableItem::setWidth(double v)
{
    if (v == m_rect.width())
        return;
    const QRectF before = paintedArea();
    m_rect.setWidth(v);
    changed(before);
}

void TableItem::setHeight(double v)
{
    if (v == m_rect.height())
        return;
    const QRectF before = paintedArea();
    m_rect.setHeight(v);
    changed(before);
}

void TableItem::setRect(const QRectF& r)
{
    if (r == m_rect)
        return;
    const QRectF before = paintedArea();
    m_rect = r;
    changed(before);
}

void TableItem::setPicture(const QPixmap& picture, int resourceNumber)
{
    // A NaturalPicture's rect must match its picture: after setWidth(40) on an item holding a
    // 50x50 picture, loading that same picture again is not skipped and restores the 50x50 size.
    const bool sized = m_kind != Kind::NaturalPicture || picture.isNull() || m_rect.size() == picture.deviceIndependentSize();
    // Pixmaps are compared by cache key, so the same image loaded separately counts as a change.
    if (resourceNumber == m_resourceNumber && picture.cacheKey() == m_picture.cacheKey() && sized)
        return;
    const QRectF before = paintedArea();
    m_picture = picture;
    m_resourceNumber = resourceNumber;
    if (m_kind == Kind::NaturalPicture && !picture.isNull())
        m_rect.setSize(picture.deviceIndependentSize());
    changed(before);
}

void TableItem::clearPicture()
{
    // The rect keeps its size, so a natural-size item stays at the last picture's size while
    // empty.
    if (m_picture.isNull() && m_resourceNumber == 0)
        return;
    const QRectF before = paintedArea();
    m_picture = QPixmap();
    m_resourceNumber = 0;
    changed(before);
}

void TableItem::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    const QRectF before = paintedArea();
    m_visible = visible;
    changed(before);
}

void TableItem::setCaption(const QString& text)
{
    if (text == m_caption)
        return;
    const QRectF before = paintedArea();
    m_caption = text;
    changed(before);
}

void TableItem::setForeColor(const QColor& c)
{
    if (c == m_foreColor)
        return;
    const QRectF before = paintedArea();
    m_foreColor = c;
    changed(before);
}

void TableItem::setFont(const QFont& f)
{
    if (f == m_font)
        return;
    const QRectF before = paintedArea();
    m_font = f;
    changed(before);
}

void TableItem::setFontSize(double points)
{
    if (points == m_font.pointSizeF())
        return;
    const QRectF before = paintedArea();
    m_font.setPointSizeF(points);
    changed(before);
}

void TableItem::setAlignment(Qt::Alignment a)
{
    if (a == m_alignment)
        return;
    const QRectF before = paintedArea();
    m_alignment = a;
    changed(before);
}

void TableItem::toFront()
{
    m_box.toFront(*this);
}

TableItem& TableItem::copyAs(const QString& name) const
{
    // Fields are set directly rather than through the setters, so no repaint is requested; none is
    // needed, since the copy starts hidden.
    TableItem& copy = m_box.addItemAbove(name, m_kind, *this);
    copy.m_rect = m_rect;
    copy.m_picture = m_picture;
    copy.m_resourceNumber = m_resourceNumber;
    copy.m_caption = m_caption;
    copy.m_foreColor = m_foreColor;
    copy.m_font = m_font;
    copy.m_alignment = m_alignment;
    copy.m_toolTip = m_toolTip;
    copy.m_customPointer = m_customPointer;
    copy.m_enabled = m_enabled;
    copy.m_visible = false;
    return copy;
}
