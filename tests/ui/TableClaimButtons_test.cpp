#include "common/PictureResources.h"
#include "ui/TableClaimButtons.h"
#include "ui/TableControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The five claim buttons as the layout leaves them: the design's first
// button and four copies of it.
struct ButtonsRig {
    ButtonsRig()
    {
        CreateDesignControls(c, main, pic1, [](const QString&) { return QPixmap(); });
        pictures.InitResID(1.0f);
        for (int i = 1; i < 5; ++i)
            c.Operation[static_cast<std::size_t>(i)] = &c.Operation[0]->copyAs(QStringLiteral("Operation(%1)").arg(i));
    }
    QWidget main;
    PictureBox pic1 {&main};
    TableControls c;
    PictureResources pictures;
    TableClaimButtons buttons {main, c, pictures};
};

// After a reset only the offered button is enabled and shows its second
// picture; the others keep their first. An op outside 0..4 offers none.
TEST(TableClaimButtons, OnlyTheOfferedButtonIsEnabledWithItsSecondPicture)
{
    for (int op : {0, 2, 4, -1, 5}) {
        SCOPED_TRACE(op);
        ButtonsRig rig;
        rig.buttons.resetClaimButtons();
        rig.buttons.offerClaimButton(op);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const TableItem& button = *rig.c.Operation[static_cast<std::size_t>(i)];
            const int entry = 3 * i + (i == op ? 1 : 0);
            EXPECT_EQ(button.isEnabled(), i == op);
            EXPECT_FALSE(button.isVisible());
            EXPECT_EQ(button.resourceNumber(), rig.pictures.g_sResOperation[static_cast<std::size_t>(entry)]);
        }
    }
}

TEST(TableClaimButtons, ShownInFrontAndHiddenAgainByAReset)
{
    ButtonsRig rig;
    rig.c.Bank->toFront();
    rig.buttons.showClaimButtons();
    for (TableItem* button : rig.c.Operation)
        EXPECT_TRUE(button->isVisible());
    const std::vector<TableItem*> order = rig.pic1.stackingOrder();
    const auto rank = [&](const TableItem* item) { return std::find(order.begin(), order.end(), item) - order.begin(); };
    EXPECT_LT(rank(rig.c.Bank), rank(rig.c.Operation[0]));

    rig.buttons.resetClaimButtons();
    for (TableItem* button : rig.c.Operation) {
        EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
    }
}

}  // namespace
