/*
 * Implements the claim-button interface over the five Operation items, picking each picture from
 * the operation table at three entries per button. Reset hides and disables each button and loads
 * its first entry. Offering enables one button and loads its second entry, and showing makes the
 * buttons visible and raises them. The main window is held through a QPointer, so resetting the
 * pointer does nothing once that window is gone.
 */
#include "ui/TableClaimButtons.h"

#include "common/PictureResources.h"
#include "ui/TableControls.h"

namespace {

constexpr int kClaimButtons = 5;
// Claim-button table: three pictures per button, the second one offered.
constexpr int kClaimPicturesPerButton = 3;

QString gif()
{
    return QStringLiteral("GIF");
}

}  // namespace

TableClaimButtons::TableClaimButtons(QWidget& mainWindow, TableControls& controls, PictureResources& pictures)
    : m_main(&mainWindow), m_c(controls), m_pictures(pictures)
{
}

void TableClaimButtons::resetClaimButtons()
{
    for (int i = 0; i < kClaimButtons; ++i) {
        // Each of the five must exist; button 2 loads table entry 6.
        TableItem& button = *m_c.Operation[i];
        button.setVisible(false);
        button.setEnabled(false);
        m_pictures.LoadResPicture(
            m_pictures.g_sResOperation[static_cast<std::size_t>(kClaimPicturesPerButton * i)], gif(), button);
    }
}

void TableClaimButtons::offerClaimButton(int op)
{
    // An operation outside 0..4 is ignored.
    if (op < 0 || op >= kClaimButtons)
        return;
    TableItem& button = *m_c.Operation[op];
    button.setEnabled(true);
    // Button 2, when offered, loads entry 7.
    m_pictures.LoadResPicture(
        m_pictures.g_sResOperation[static_cast<std::size_t>(kClaimPicturesPerButton * op + 1)], gif(), button);
}

void TableClaimButtons::showClaimButtons()
{
    // Shown and raised whether offered or not; a button that was not offered stays disabled.
    for (TableItem* button : m_c.Operation) {
        button->setVisible(true);
        button->toFront();
    }
}

void TableClaimButtons::resetMousePointer()
{
    if (m_main)
        m_main->unsetCursor();
}
