#pragma once

#include "common/PictureResources.h"
#include "ui/PictureDialog.h"

#include <array>

// The leave dialog frmExit: the question Label1, the penalty warning Label2
// (hidden at design), and the buttons pbCloseMe (OK) and pbCancel. It
// reports clicks; what they do belongs to the leave-dialog command family.
class ExitDialog final : public PictureDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize {320, 180};

    ExitDialog(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton);

    void setWarningShown(bool shown);
    // The dialog's own background goes while the seat-shuffle panel is up.
    void removeBackground();

    TableItem* Label1 = nullptr;
    TableItem* Label2 = nullptr;
    TableItem* pbCloseMe = nullptr;
    TableItem* pbCancel = nullptr;

signals:
    void pbCloseMe_Click();
    void pbCancel_Click();
};
