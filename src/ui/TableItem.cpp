#include "ui/TableItem.h"

#include "ui/PictureBox.h"

TableItem::TableItem(PictureBox& box, QString name, Kind kind)
    : m_box(box), m_name(std::move(name)), m_kind(kind)
{
}

void TableItem::changed()
{
    m_box.itemChanged();
}

void TableItem::setKind(Kind kind)
{
    m_kind = kind;
    changed();
}

void TableItem::setLeft(double v)
{
    m_rect.moveLeft(v);
    changed();
}

void TableItem::setTop(double v)
{
    m_rect.moveTop(v);
    changed();
}

void TableItem::setWidth(double v)
{
    m_rect.setWidth(v);
    changed();
}

void TableItem::setHeight(double v)
{
    m_rect.setHeight(v);
    changed();
}

void TableItem::setRect(const QRectF& r)
{
    m_rect = r;
    changed();
}

void TableItem::setPicture(const QPixmap& picture, int resourceNumber)
{
    m_picture = picture;
    m_resourceNumber = resourceNumber;
    if (m_kind == Kind::NaturalPicture && !picture.isNull())
        m_rect.setSize(picture.deviceIndependentSize());
    changed();
}

void TableItem::clearPicture()
{
    m_picture = QPixmap();
    m_resourceNumber = 0;
    changed();
}

void TableItem::setVisible(bool visible)
{
    m_visible = visible;
    changed();
}

void TableItem::setCaption(const QString& text)
{
    m_caption = text;
    changed();
}

void TableItem::setForeColor(const QColor& c)
{
    m_foreColor = c;
    changed();
}

void TableItem::setFont(const QFont& f)
{
    m_font = f;
    changed();
}

void TableItem::setFontSize(double points)
{
    m_font.setPointSizeF(points);
    changed();
}

void TableItem::setAlignment(Qt::Alignment a)
{
    m_alignment = a;
    changed();
}

void TableItem::toFront()
{
    m_box.toFront(*this);
}

TableItem& TableItem::copyAs(const QString& name) const
{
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
