/*
 * Shows and hides the hand's dice doubling on the table controls: the dice sum as a caption, two
 * small dice pictures loaded from the picture resources, and the banner labels.
 */
#include "ui/DoublingLabels.h"

#include "common/PictureResources.h"
#include "ui/TableControls.h"

namespace {

constexpr int kSmallDiceLabels = 2;
constexpr int kDiceDoublingLabel = 0;

}  // namespace

DoublingLabels::DoublingLabels(TableControls& controls, PictureResources& pictures)
    : m_c(controls), m_pictures(pictures)
{
}

void DoublingLabels::ShowDiceDouble(int die0, int die1)
{
    for (TableItem* banner : m_c.lbfont)
        banner->setVisible(false);
    // The caption is the plain sum: dice 3 and 5 give "8".
    m_c.lblDifen->setCaption(QString::number(die0 + die1));
    m_c.lblDifen->setVisible(true);
    m_c.imgBeishu->setVisible(true);
    const int dice[kSmallDiceLabels] = {die0, die1};
    for (int i = 0; i < kSmallDiceLabels; ++i) {
        // A die of 1 takes entry 0 of the small-dice table; a value outside the table leaves the
        // item's earlier picture, but the item is still shown.
        const int entry = dice[i] - 1;
        if (entry >= 0 && entry < static_cast<int>(m_pictures.g_sResSmallDice.size()))
            m_pictures.LoadResPicture(
                m_pictures.g_sResSmallDice[static_cast<std::size_t>(entry)], QStringLiteral("GIF"), *m_c.imgsezi[i]);
        m_c.imgsezi[i]->setVisible(true);
    }
}

void DoublingLabels::HideDiceDouble()
{
    m_c.lblDifen->setVisible(false);
    m_c.imgBeishu->setVisible(false);
    for (TableItem* die : m_c.imgsezi)
        die->setVisible(false);
    for (TableItem* banner : m_c.lbfont) {
        banner->setVisible(false);
        // Raising each banner now leaves it above the table when a later call shows it.
        banner->toFront();
    }
}

void DoublingLabels::SetDiceDoublingLabel(bool shown)
{
    m_c.lbfont[kDiceDoublingLabel]->setVisible(shown);
}

void DoublingLabels::ShowWealthRuleLabels()
{
    m_c.lbfont[1]->setVisible(true);
    m_c.lbfont[2]->setVisible(true);
}
