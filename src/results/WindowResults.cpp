#include "results/WindowResults.h"

#include "ui/TableWindowControls.h"

void WindowResults::HideXiaYu()
{
    m_window.hideXiaYu();
}
