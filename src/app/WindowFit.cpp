#include "app/WindowFit.h"

#include "app/FrameSkin.h"
#include "app/MainForm.h"
#include "common/PictureResources.h"
#include "table/TileScene.h"
#include "ui/DesignArtNames.h"

namespace {

// The small table's message lines in points, so that both lines still fit
// the shrunk message area.
constexpr double kSmallMessageFont = 8;
// The compass's top on the small table, in table pixels: just below the
// frames of the seats across the table, which end at 85 there.
constexpr double kSmallCompassTop = 86;

void placeWindow(const WindowGeometry& g, MainForm& form, TileScene& scene, PictureResources& pictures)
{
    form.applyGeometry(g);
    // The middle of the table, where discards and the seat-wind draw go, is
    // the middle of Pic1, which a small screen shrinks.
    scene.setTableSize(g.pic1Pixels().width(), g.pic1Pixels().height());
    // The frame is painted for the final size once both directions are fitted,
    // so a window larger in one direction only gets a whole frame too.
    if (g.frameTop || g.frameSides) {
        DrawFormSkin(form.frame, form, g.windowTwips.size(),
            pictures.design(QLatin1String(designart::kFrameSkin.name)),
            pictures.design(QLatin1String(designart::kWindowIcon.name)));
    }
    form.showFrameControls(g.frameTop);
}

void scaleTable(const WindowGeometry& g, MainForm& form, PictureResources& pictures, Switches& switches)
{
    switches.g_fScaleX = g.g_fScaleX;
    switches.g_fScaleY = g.g_fScaleY;
    TableControls& c = form.c;
    if (g.smallTable()) {
        form.setTablePicture(c.Pic2, QSizeF(designart::kTableSmall.size));
        const float sx = switches.g_fScaleX;
        c.ZhiNan->setLeft(920 * sx);
        c.ZhiNan->setTop(kSmallCompassTop);
        c.Host->setLeft(920 * sx);
        c.Zhuang->setLeft(960 * sx + 5);
        c.Time_Img->setLeft(928 * sx);
        c.Number->setLeft(976 * sx);
        for (auto& line : c.Sysmsg) {
            QFont f = line->font();
            f.setPointSizeF(kSmallMessageFont);
            line->setFont(f);
        }
    } else {
        // Decoding the table takes longer than the rest of the start-up before
        // the connection; the first paint, after the connect step, does it.
        form.setTablePicture([&pictures] { return pictures.design(QLatin1String(designart::kTable.name)); },
            QSizeF(designart::kTable.size));
    }
}

}  // namespace

WindowGeometry FitWindowAndTable(
    QSize screen, MainForm& form, TileScene& scene, PictureResources& pictures, Switches& switches)
{
    const WindowGeometry g = FitWindowToScreen(screen);
    placeWindow(g, form, scene, pictures);
    scaleTable(g, form, pictures, switches);
    return g;
}
