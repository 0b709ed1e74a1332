#pragma once

#include "common/PictureTarget.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

class PictureBox;

// A lightweight picture or label drawn by its picture box: no window of its own,
// so all of them share the box's one stacking order below every windowed child.
// Positions and sizes are pixels of the box and may be fractional (scaled
// design values are handed over unrounded).
class TableItem final : public PictureControl {
public:
    enum class Kind {
        StretchedPicture,  // shows its picture at its own size
        NaturalPicture,    // takes the size of every picture loaded into it
        Label,             // transparent text
    };

    TableItem(PictureBox& box, QString name, Kind kind);

    const QString& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    void setKind(Kind kind);

    double Left() const { return m_rect.left(); }
    double Top() const { return m_rect.top(); }
    double Width() const { return m_rect.width(); }
    double Height() const { return m_rect.height(); }
    QRectF rect() const { return m_rect; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void setRect(const QRectF& r);

    void setPicture(const QPixmap& picture, int resourceNumber) override;
    void clearPicture();
    const QPixmap& picture() const { return m_picture; }
    int resourceNumber() const { return m_resourceNumber; }

    void setVisible(bool visible) override;
    bool isVisible() const override { return m_visible; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // Label properties; the caption is always plain text.
    void setCaption(const QString& text);
    const QString& caption() const { return m_caption; }
    void setForeColor(const QColor& c);
    const QColor& foreColor() const { return m_foreColor; }
    void setFont(const QFont& f);
    const QFont& font() const { return m_font; }
    void setFontSize(double points);
    void setAlignment(Qt::Alignment a);
    Qt::Alignment alignment() const { return m_alignment; }

    void setToolTip(const QString& t) { m_toolTip = t; }
    const QString& toolTip() const { return m_toolTip; }
    void setCustomPointer(bool on) { m_customPointer = on; }
    bool customPointer() const { return m_customPointer; }

    // Top of the stacking order shared by the box's pictures and labels.
    void toFront();

    // What painting the item covers on its box: nothing while it is hidden
    // or shows nothing; a picture of natural size may reach past the rect.
    QRectF paintedArea() const;

    // A hidden copy with the same kind, picture, font, colours, pointer and
    // tooltip: the element n of a control array.
    TableItem& copyAs(const QString& name) const;

private:
    // The box repaints what the item covered before the change and what it
    // covers now.
    void changed(const QRectF& before);

    PictureBox& m_box;
    QString m_name;
    Kind m_kind;
    QRectF m_rect;
    QPixmap m_picture;
    int m_resourceNumber = 0;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_caption;
    QColor m_foreColor {Qt::black};
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    QString m_toolTip;
    bool m_customPointer = false;
};
