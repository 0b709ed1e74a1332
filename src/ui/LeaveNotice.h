#pragma once

#include "common/PictureResources.h"
#include "ui/PictureDialog.h"

#include <array>

// The leave notice frmOtherExit: a borderless window with the text Label1
// (plain text, set by its callers) and the buttons imgOK and imgCancel. It
// reports clicks; what they do belongs to the leave-dialog command family.
class LeaveNotice final : public PictureDialog {
    Q_OBJECT
public:
    static constexpr QSize kSize {319, 180};

    LeaveNotice(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton);

    void setText(const QString& text);

    TableItem* Label1 = nullptr;
    TableItem* imgOK = nullptr;
    TableItem* imgCancel = nullptr;

signals:
    void imgOK_Click();
    void imgCancel_Click();
};
