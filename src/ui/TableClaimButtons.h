#pragma once

#include "ui/ClaimButtons.h"

#include <QPointer>
#include <QWidget>

class PictureResources;
struct TableControls;

// The claim buttons Operation(0..4) on the table, with the pictures of the
// claim-button table.
class TableClaimButtons final : public ClaimButtons {
public:
    TableClaimButtons(QWidget& mainWindow, TableControls& controls, PictureResources& pictures);

    void resetClaimButtons() override;
    void offerClaimButton(int op) override;
    void showClaimButtons() override;
    void resetMousePointer() override;

private:
    QPointer<QWidget> m_main;
    TableControls& m_c;
    PictureResources& m_pictures;
};
