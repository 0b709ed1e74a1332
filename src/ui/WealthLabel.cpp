/*
 * Shows, hides, resets and places the wealth caption and its picture as a pair. Placement picks
 * one of four font-and-position sets from the horizontal scale and the caption's width. It then
 * passes left through ScaledPixels with the horizontal scale and top with the vertical one.
 */
#include "ui/WealthLabel.h"

#include "common/GeneralHelpers.h"
#include "common/TableState.h"
#include "ui/TableControls.h"

namespace {

// The wealth label's font and place on the table picture: a three-digit
// caption takes the smaller font; a small screen has its own places.
struct WealthPlace {
    int fontSize;
    int left;
    int top;
};
constexpr WealthPlace kWealthFull {18, 62, 282};
constexpr WealthPlace kWealthFullWide {13, 58, 284};
constexpr WealthPlace kWealthSmall {18, 74, 351};
constexpr WealthPlace kWealthSmallWide {13, 72, 355};

}  // namespace

WealthLabel::WealthLabel(TableControls& controls, const TableState& table) : m_c(controls), m_table(table) {}

void WealthLabel::setShown(bool shown)
{
    m_c.Imgwealth->setVisible(shown);
    m_c.lbwealth->setVisible(shown);
}

QString WealthLabel::WealthCaption() const
{
    return m_c.lbwealth->caption();
}

void WealthLabel::ShowWealth(const QString& caption)
{
    m_c.lbwealth->setCaption(caption);
    setShown(true);
}

void WealthLabel::HideWealth()
{
    setShown(false);
}

void WealthLabel::ShowWealthMinimum(const QString& caption, int fontSize)
{
    // The font set here stays until PlaceWealthLabel sets one of the table's sizes again.
    m_c.lbwealth->setFontSize(fontSize);
    ShowWealth(caption);
}

void WealthLabel::PlaceWealthLabel(bool wide)
{
    // Any horizontal scale of at least 1.0 counts as full. A wide caption at scale 1.0 takes font
    // 13 at 58, 284; at 0.8 it takes font 13 at 72, 355 before scaling.
    const bool full = m_table.g_fScaleX >= 1.0f;
    const WealthPlace& w = full ? (wide ? kWealthFullWide : kWealthFull) : (wide ? kWealthSmallWide : kWealthSmall);
    TableItem& label = *m_c.lbwealth;
    label.setFontSize(w.fontSize);
    label.setLeft(ScaledPixels(w.left, m_table.g_fScaleX));
    label.setTop(ScaledPixels(w.top, m_table.g_fScaleY));
}

void WealthLabel::ResetWealth()
{
    m_c.lbwealth->setCaption(QStringLiteral("0"));
    setShown(false);
}
