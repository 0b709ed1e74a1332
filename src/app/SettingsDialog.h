#pragma once

#include "common/PictureResources.h"
#include "ui/PictureBox.h"
#include "ui/TableControls.h"

#include <array>

// The sound and video settings window VosSet: five rows of a label picture
// and a toggle button Command2(0..4), and the buttons OK and Cancel
// Command1(0..1). It reports clicks; what they do is SoundVideoSettings'.
class SettingsDialog final : public PictureBox {
    Q_OBJECT
public:
    static constexpr int kRows = 5;
    static constexpr QSize kSize {220, 330};
    // Entries of the dialog-button picture table.
    static constexpr int kOkPicture = 0;
    static constexpr int kCancelPicture = 2;
    static constexpr int kSwitchOnPicture = 4;   // 关闭: a click switches off
    static constexpr int kSwitchOffPicture = 5;  // 开启: a click switches on
    static constexpr int kDialectPicture = 6;

    SettingsDialog(QWidget* owner, PictureSource& pictures, const std::array<int, 8>& g_sResDlgButton,
        const DesignArtSource& art);

    // The toggle of a row shows dialog-button picture `entry`.
    void showToggle(int row, int entry);
    void setToggleEnabled(int row, bool enabled);

    std::array<TableItem*, kRows> Command2 {};
    std::array<TableItem*, 2> Command1 {};

signals:
    void Command2_Click(int index);
    void Command1_Click(int index);
    void shown();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PictureSource& m_pictures;
    const std::array<int, 8>& m_buttons;
};
