#pragma once

#include "ui/PictureBox.h"

#include <array>

// The player information card Information: a borderless window over the
// table with nine caption labels and the nine value labels Inf(0..8) beside
// them. Values are plain text and size themselves to it.
class InfoCard final : public PictureBox {
public:
    static constexpr int kRows = 9;
    static constexpr QSize kSize {220, 331};

    InfoCard(QWidget* owner, const QPixmap& background);

    void setValue(int row, const QString& text);

    std::array<TableItem*, kRows> Inf {};
};
