/*
 * Wraps the four positions' controls in a TableControls record together with the picture
 * resources, so callers change a seat by position rather than by control. Every method first
 * checks the 0..3 range. Outside it, setters do nothing and readers return false or an empty
 * string. The ready-mark, SetCash and ClearSeat paths skip null controls, while the portrait and
 * other label setters use the controls directly.
 */
#include "ui/SeatPanel.h"

#include "common/PictureResources.h"
#include "ui/TableControls.h"

// Both are held by reference and must outlive the panel.
SeatPanel::SeatPanel(TableControls& controls, PictureResources& pictures) : m_c(controls), m_pictures(pictures) {}

bool SeatPanel::ValidPosition(int position)
{
    return position >= 0 && position < 4;
}

void SeatPanel::SetReadyMark(int position, bool shown)
{
    if (!ValidPosition(position) || m_c.OK[position] == nullptr)
        return;
    m_c.OK[position]->setVisible(shown);
    if (shown)
        m_c.OK[position]->toFront();
}

bool SeatPanel::ReadyMarkShown(int position) const
{
    return ValidPosition(position) && m_c.OK[position] != nullptr && m_c.OK[position]->isVisible();
}

void SeatPanel::ShowPortrait(int position, int faceIndex)
{
    if (!ValidPosition(position))
        return;
    // A negative index empties the portrait. An index past the face table changes nothing: with 10
    // faces, index 10 leaves the old portrait shown.
    if (faceIndex < 0)
        m_c.Tou[position]->clearPicture();
    else if (faceIndex < static_cast<int>(m_pictures.g_sResFace.size()))
        m_pictures.LoadResPicture(
            m_pictures.g_sResFace[static_cast<std::size_t>(faceIndex)], QStringLiteral("GIF"), *m_c.Tou[position]);
}

void SeatPanel::SetPortraitShown(int position, bool shown)
{
    if (!ValidPosition(position))
        return;
    m_c.Tou[position]->setVisible(shown);
    // Enabled follows visibility, so the box's mouse handlers ignore a hidden portrait and treat a
    // re-shown one as clickable.
    m_c.Tou[position]->setEnabled(shown);
}

void SeatPanel::SetSeatLabels(int position, const QString& nid, const QString& cash, const QString& level)
{
    if (!ValidPosition(position))
        return;
    m_c.Nid[position]->setCaption(nid);
    m_c.Cash[position]->setCaption(cash);
    m_c.Level[position]->setCaption(level);
}

QString SeatPanel::NidCaption(int position) const
{
    // Outside 0..3 this reads as an empty caption.
    return ValidPosition(position) ? m_c.Nid[position]->caption() : QString();
}

void SeatPanel::SetCash(int position, const QString& text)
{
    if (ValidPosition(position) && m_c.Cash[position] != nullptr)
        m_c.Cash[position]->setCaption(text);
}

void SeatPanel::SetLevelTitle(int position, const QString& title)
{
    if (ValidPosition(position))
        m_c.Level[position]->setCaption(title);
}

void SeatPanel::ClearSeat(int position)
{
    if (!ValidPosition(position))
        return;
    // Same effect as seatcontrols::ClearSeat, applied to this panel's controls.
    SetReadyMark(position, false);
    if (m_c.Tou[position] != nullptr)
        m_c.Tou[position]->clearPicture();
    for (TableItem* label : {m_c.Nid[position], m_c.Cash[position], m_c.Level[position]})
        if (label != nullptr)
            label->setCaption(QString());
}
