/*
 * Free functions over a TableControls record that change the controls of one screen position, the
 * countdown and the wealth badge. The position functions check the 0..3 range first and skip null
 * controls. The countdown and wealth functions expect Number, Time_Img, Imgwealth and lbwealth to
 * exist.
 */
#include "ui/SeatControls.h"

namespace seatcontrols {

namespace {
const QColor kCountdownGreen(0, 255, 0);
const QColor kCountdownRed(255, 0, 0);
// The last seconds of a countdown are shown red.
constexpr int kCountdownWarnSeconds = 5;
}

bool ValidPosition(int position)
{
    // Four positions, 0 to 3; -1 and 4 both fail.
    return position >= 0 && position < 4;
}

void SetReadyMark(TableControls& c, int position, bool shown)
{
    if (!ValidPosition(position) || c.OK[position] == nullptr)
        return;
    c.OK[position]->setVisible(shown);
    // Raised only when shown, so a newly shown mark sits above items added after it.
    if (shown)
        c.OK[position]->toFront();
}

bool ReadyMarkShown(const TableControls& c, int position)
{
    return ValidPosition(position) && c.OK[position] != nullptr && c.OK[position]->isVisible();
}

void ClearSeat(TableControls& c, int position)
{
    if (!ValidPosition(position))
        return;
    SetReadyMark(c, position, false);
    if (c.Tou[position] != nullptr)
        c.Tou[position]->clearPicture();
    for (TableItem* label : {c.Nid[position], c.Cash[position], c.Level[position]})
        if (label != nullptr)
            label->setCaption(QString());
}

void ShowCountdown(TableControls& c, int seconds)
{
    // Always starts green, whatever the seconds; only ShowCountdownSecond switches to red.
    c.Number->setForeColor(kCountdownGreen);
    c.Number->setCaption(QString::number(seconds));
    c.Time_Img->setVisible(true);
    c.Number->setVisible(true);
    c.Time_Img->toFront();
    // Number is raised after Time_Img so the digits lie above the clock picture.
    c.Number->toFront();
}

void ShowCountdownSecond(TableControls& c, int seconds)
{
    // 5 or fewer turns red: 6 is green, 5 and 0 are red.
    c.Number->setForeColor(seconds <= kCountdownWarnSeconds ? kCountdownRed : kCountdownGreen);
    c.Number->setCaption(QString::number(seconds));
}

void SetWealthShown(TableControls& c, bool shown)
{
    c.Imgwealth->setVisible(shown);
    c.lbwealth->setVisible(shown);
}

}  // namespace seatcontrols
