#pragma once

#include "ui/PictureBox.h"
#include "ui/TableItem.h"
#include "ui/WindowedControl.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class WebPanel;

// Unnumbered design artwork by name; a null pixmap while it does not exist.
using DesignArtSource = std::function<QPixmap(const QString& name)>;

// Every control of the table, by the names the rest of the client uses. The
// pictures and labels are items of the table Pic1 (or of their tool strip);
// the windowed controls are child widgets of Pic1. Arrays hold nullptr where
// an element does not exist (elements 1..n are created by the layout).
struct TableControls {
    PictureBox* Pic1 = nullptr;
    // The small table's picture, decoded when the small table asks for it:
    // nearly 2 MB that a full-size table never shows.
    LazyPicture::Source Pic2;

    std::array<TableItem*, 4> Tou {};
    std::array<TableItem*, 4> ImgKuang {};  // 1..3
    std::array<WindowedControl<QWidget>, 4> vshow {};  // 1..3
    std::array<WindowedControl<PictureBox>, 4> PicLocal {};
    std::array<TableItem*, 16> ImCmd {};  // 4k..4k+3 inside PicLocal(k)
    std::array<TableItem*, 4> ImgShow {};
    std::array<TableItem*, 9> AnNiu {};
    std::array<TableItem*, 4> Nid {};
    std::array<TableItem*, 4> Cash {};
    std::array<TableItem*, 4> Level {};
    std::array<TableItem*, 4> OK {};
    TableItem* Bank = nullptr;
    TableItem* Location = nullptr;
    TableItem* imgword1 = nullptr;
    TableItem* imgword2 = nullptr;
    TableItem* imgLocation = nullptr;

    TableItem* ZhiNan = nullptr;
    TableItem* Host = nullptr;
    TableItem* Zhuang = nullptr;
    TableItem* Time_Img = nullptr;
    TableItem* Number = nullptr;
    std::array<TableItem*, 5> Operation {};
    std::array<TableItem*, 72> MJ_Image {};
    PictureBox* diceStore = nullptr;  // holds SZ_Image, hidden behind Pic1
    std::array<TableItem*, 16> SZ_Image {};
    std::array<WindowedControl<QListWidget>, 2> Sysmsg {};
    WindowedControl<QLineEdit> Chat;
    TableItem* Lbchat = nullptr;
    TableItem* Bird = nullptr;
    WebPanel* WebBrowser1 = nullptr;
    WebPanel* WebBrowser2 = nullptr;
    WindowedControl<QWidget> vcap1;
    TableItem* Proponeself = nullptr;
    TableItem* imgBeishu = nullptr;
    TableItem* lblDifen = nullptr;
    TableItem* Imgwealth = nullptr;
    TableItem* lbwealth = nullptr;
    std::array<TableItem*, 2> imgsezi {};
    std::array<TableItem*, 3> lbfont {};
    TableItem* LblShuffle = nullptr;
    TableItem* ImgShuffle = nullptr;

    // The kong and hu notice window and its detail lines.
    PictureBox* XiaYu = nullptr;
    std::array<TableItem*, 6> lb_xiayu {};
};

// The window's default font, used by labels that name no font of their own.
QFont DefaultTableFont();
// The design font "宋体" at a size.
QFont SongFont(double points, bool bold = false);
// An auto-sizing, word-wrapping label: its width stays and its height
// becomes that of its caption wrapped at that width, one line's while empty.
void FitLabelHeight(TableItem& label);

// Creates element 0 of every control with its design properties: the state
// of the window before any layout step runs. `mainForm` parents the controls
// that lie outside the table (the dice store).
void CreateDesignControls(TableControls& c, QWidget& mainForm, PictureBox& pic1, const DesignArtSource& art);
