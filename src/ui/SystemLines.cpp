/*
 * Reads and writes the message-line list widgets of a TableControls record by index. The valid
 * range comes from the declared size of the Sysmsg array itself.
 */
#include "ui/SystemLines.h"

#include "ui/TableControls.h"

SystemLines::SystemLines(TableControls& controls) : m_c(controls) {}

bool SystemLines::validLine(int line)
{
    return line >= 0 && line < static_cast<int>(std::tuple_size_v<decltype(TableControls::Sysmsg)>);
}

void SystemLines::ClearSysmsg(int line)
{
    if (validLine(line))
        m_c.Sysmsg[line]->clear();
}

void SystemLines::AddSysmsg(int line, const QString& text)
{
    if (validLine(line))
        m_c.Sysmsg[line]->addItem(text);
}

bool SystemLines::SysmsgHasEntry(int line) const
{
    return validLine(line) && m_c.Sysmsg[line]->count() > 0;
}

QString SystemLines::SysmsgEntry(int line) const
{
    // The entry returned is item 0, the first text added since the last clear.
    return SysmsgHasEntry(line) ? m_c.Sysmsg[line]->item(0)->text() : QString();
}
