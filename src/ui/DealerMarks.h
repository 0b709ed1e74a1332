#pragma once

#include <QString>

struct TableControls;

// The compass ZhiNan, the dealer picture Host and the dealer label Zhuang.
class DealerMarks {
public:
    explicit DealerMarks(TableControls& controls);

    // Compass, dealer picture and dealer label (in front).
    void ShowDealerMarks();
    // Dealer picture and dealer label (in front), without the compass.
    void ShowHostAndZhuang();
    void SetZhuangCaption(const QString& caption);

private:
    TableControls& m_c;
};
