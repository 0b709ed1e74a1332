/*
 * Shows and captions the dealer marks on the table controls, held by reference.
 */
#include "ui/DealerMarks.h"

#include "ui/TableControls.h"

DealerMarks::DealerMarks(TableControls& controls) : m_c(controls) {}

void DealerMarks::ShowDealerMarks()
{
    m_c.ZhiNan->setVisible(true);
    ShowHostAndZhuang();
}

void DealerMarks::ShowHostAndZhuang()
{
    // Host is raised before Zhuang, so the label ends above the picture.
    for (TableItem* mark : {m_c.Host, m_c.Zhuang}) {
        mark->setVisible(true);
        mark->toFront();
    }
}

void DealerMarks::SetZhuangCaption(const QString& caption)
{
    m_c.Zhuang->setCaption(caption);
}
