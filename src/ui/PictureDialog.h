#pragma once

#include "ui/PictureBox.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include <array>

class PictureSource;

// A borderless tool window over the main window, drawn as one picture box:
// a plain background, text labels and picture buttons. It only reports which
// button was clicked; the owner of the dialog decides what a click does.
class PictureDialog : public PictureBox {
    Q_OBJECT
public:
    // `name` is the window's name among the secondary windows.
    PictureDialog(QWidget* owner, const QString& name, const QString& caption, QSize size, QColor background);

    void setBackground(QColor colour);

    // A label with its text in `colour`; a caption of the dialog's design.
    TableItem& addLabel(const QString& name, QRectF rect, const QFont& font, QColor colour, const QString& text);
    // A picture button showing the numbered picture, with the hand pointer.
    TableItem& addButton(const QString& name, QRectF rect, PictureSource& pictures, int picture);
    // The two close pictures Image1(0..1) side by side that the design makes
    // one close button: both take the click, the right one carries its one
    // mark.
    std::array<TableItem*, 2> addClosePair(const std::array<QRectF, 2>& rects, const QFont& font);

signals:
    void buttonClicked(TableItem* button);

private:
    QSize m_size;
    QList<TableItem*> m_buttons;
};
