#include "app/CompassOnWindow.h"

#include "common/TableState.h"
#include "ui/TableWindowControls.h"

void CompassOnWindow::ShowZhiNan()
{
    // The hand cycle gives a seatless player the first seat's compass.
    m_hand.ShowZhiNan();
    m_window.showCompass(m_table.custom[0].Seat);
}
