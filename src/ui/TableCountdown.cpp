/*
 * Drives the countdown pair of the table: Number shows the seconds as its caption over the picture
 * Time_Img. ShowTurnCountdown first moves the pair below the wealth picture, then shows it green
 * and in front. ShowCountdownSecond only recolours and re-captions, so a tick shows only while the
 * pair is already visible.
 */
#include "ui/TableCountdown.h"

#include "common/TableState.h"
#include "ui/TableControls.h"

namespace {

const QColor kCountdownGreen(0, 255, 0);
const QColor kCountdownRed(255, 0, 0);
// The last seconds of a countdown are shown red.
constexpr int kCountdownWarnSeconds = 5;
// The countdown below the wealth picture, in pixels of the table picture.
constexpr double kCountdownDrop = 200;
constexpr double kNumberRight = 48;
constexpr double kNumberDrop = 5;

}  // namespace

TableCountdown::TableCountdown(TableControls& controls, const TableState& table) : m_c(controls), m_table(table) {}

void TableCountdown::ShowReadyCountdown(int seconds)
{
    m_c.Number->setForeColor(kCountdownGreen);
    m_c.Number->setCaption(QString::number(seconds));
    m_c.Time_Img->setVisible(true);
    m_c.Number->setVisible(true);
    m_c.Time_Img->toFront();
    m_c.Number->toFront();
}

void TableCountdown::ShowTurnCountdown(int seconds)
{
    PlaceCountdown();
    ShowReadyCountdown(seconds);
}

void TableCountdown::PlaceCountdown()
{
    m_c.Time_Img->setLeft(m_c.Imgwealth->Left());
    // Design offsets follow the table's scale: at g_fScaleY 0.5 the picture sits 100 pixels below
    // the wealth picture's top.
    m_c.Time_Img->setTop(m_c.Imgwealth->Top() + kCountdownDrop * m_table.g_fScaleY);
    m_c.Number->setLeft(m_c.Time_Img->Left() + kNumberRight * m_table.g_fScaleX);
    m_c.Number->setTop(m_c.Time_Img->Top() + kNumberDrop * m_table.g_fScaleY);
}

void TableCountdown::ShowCountdownSecond(int seconds)
{
    // At 5 the caption turns red and at 6 it stays green; visibility is left as it is.
    m_c.Number->setForeColor(seconds <= kCountdownWarnSeconds ? kCountdownRed : kCountdownGreen);
    m_c.Number->setCaption(QString::number(seconds));
}

void TableCountdown::HideCountdown()
{
    m_c.Time_Img->setVisible(false);
    m_c.Number->setVisible(false);
}
