/*
 * Places, opens and closes the seat-shuffle picture and label on the table and drives an optional
 * web panel. Positions are design pixels multiplied by the table's scale factors, read at call
 * time, so PlaceShufflePanel must run again after the scale changes. The label's visibility is
 * what marks the panel active.
 */
#include "ui/ShufflePanel.h"

#include "common/TableState.h"
#include "ui/TableControls.h"
#include "ui/TablePanel.h"

namespace {

// The panel and its label, in pixels of the table picture.
constexpr double kShuffleLeft = 136;
constexpr double kShuffleTop = 520;
constexpr double kShuffleLabelDrop = 6;

}  // namespace

ShufflePanel::ShufflePanel(TableControls& controls, const TableState& table, TablePanel* web)
    : m_c(controls), m_table(table), m_web(web)
{
}

void ShufflePanel::PlaceShufflePanel()
{
    m_c.ImgShuffle->setLeft(kShuffleLeft * m_table.g_fScaleX);
    m_c.ImgShuffle->setTop(kShuffleTop * m_table.g_fScaleY);
    m_c.LblShuffle->setLeft(m_c.ImgShuffle->Left());
    // The label shares the picture's left and sits 6 design pixels lower; at scale 1.5 the picture
    // is at (204, 780) and the label at (204, 789).
    m_c.LblShuffle->setTop(m_c.ImgShuffle->Top() + kShuffleLabelDrop * m_table.g_fScaleY);
}

void ShufflePanel::OpenShufflePanel(const QString& text, const QString& url)
{
    for (TableItem* part : {m_c.ImgShuffle, m_c.LblShuffle}) {
        part->setVisible(true);
        // Each part is raised after being shown, so the label, raised last, lies above the picture
        // and both lie above earlier items.
        part->toFront();
    }
    m_c.LblShuffle->setCaption(text);
    if (m_web != nullptr) {
        m_web->Navigate(url);
        // The web panel is a real widget, so raise orders it among the windowed children, which
        // already lie above every item.
        m_web->raise();
        m_web->setVisible(true);
    }
}

bool ShufflePanel::ShufflePanelActive() const
{
    return m_c.LblShuffle->isVisible();
}

// The web panel is left as it is; HideShuffleWeb hides it separately.
void ShufflePanel::CloseShufflePanel()
{
    m_c.LblShuffle->setVisible(false);
    m_c.ImgShuffle->setVisible(false);
}

void ShufflePanel::HideShuffleWeb()
{
    if (m_web != nullptr)
        m_web->setVisible(false);
}
