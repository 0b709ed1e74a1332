#pragma once

class PictureResources;
struct TableControls;

// The hand's doubling on the table: the dice doubling label lblDifen with
// its picture imgBeishu and the two small dice imgsezi(0..1), and the
// banners lbfont(0) (dice doubling) and lbfont(1..2) (wealth rules).
class DoublingLabels {
public:
    DoublingLabels(TableControls& controls, PictureResources& pictures);

    // The sum of the dice, their small pictures, the banners hidden.
    void ShowDiceDouble(int die0, int die1);
    // Everything hidden, the banners raised for their next showing.
    void HideDiceDouble();
    void SetDiceDoublingLabel(bool shown);
    void ShowWealthRuleLabels();

private:
    TableControls& m_c;
    PictureResources& m_pictures;
};
