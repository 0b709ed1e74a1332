#pragma once

#include "app/AppState.h"
#include "ui/PictureBox.h"
#include "ui/TableControls.h"

#include <QPixmap>
#include <QSize>

#include <array>

// The controls of the window's own frame, items of the main window's surface
// (the table covers them where there is no margin). Positions are pixels of
// the main window; the frame's design values are twips (15 to a pixel).
struct FrameControls {
    TableItem* ImgIcon = nullptr;
    TableItem* lcaption = nullptr;
    TableItem* LbMove = nullptr;
    // Element 0 is the visible button; 1, 2 and 3 hold the normal, hover and
    // pressed pictures.
    std::array<TableItem*, 4> ImgClose {};
    std::array<TableItem*, 4> ImgMin {};
    // The frame sheet's eight pieces (corners and edges), the bottom of the
    // window's stacking order; they take no mouse, so the frame under them
    // acts as the window's own surface.
    std::array<TableItem*, 8> pieces {};
};

void CreateFrameControls(FrameControls& f, PictureBox& form, const DesignArtSource& art);

// Stretches the frame sheet's eight pieces along the edges of a window of
// that size and places the title-bar controls. A missing sheet paints plain
// colours instead. Each piece is stretched once into a small picture of its
// own, never into one picture of the whole window, which would hold over 3 MB
// for a margin of a few pixels.
void DrawFormSkin(FrameControls& f, PictureBox& form, QSize windowTwips, const QPixmap& skin, const QPixmap& icon);

// Hover and press pictures of the two frame buttons.
class FrameButtons {
public:
    FrameButtons(FrameControls& f, AppState& app) : m_f(f), m_app(app) {}

    void buttonMouseMove(TableItem& button);
    void buttonMouseDown(TableItem& button);
    void buttonMouseUp(TableItem& button);
    // The mouse moved over the drag bar, the frame or the table.
    void surfaceMouseMove();

    bool isClose(const TableItem& item) const { return &item == m_f.ImgClose[0]; }
    bool isMin(const TableItem& item) const { return &item == m_f.ImgMin[0]; }

private:
    std::array<TableItem*, 4>* arrayOf(TableItem& button);

    FrameControls& m_f;
    AppState& m_app;
};
