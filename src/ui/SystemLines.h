#pragma once

#include <QString>

struct TableControls;

// The two system message lines Sysmsg(0..1); a line outside them changes
// nothing and reads as empty.
class SystemLines {
public:
    explicit SystemLines(TableControls& controls);

    void ClearSysmsg(int line);
    void AddSysmsg(int line, const QString& text);
    bool SysmsgHasEntry(int line) const;
    QString SysmsgEntry(int line) const;

private:
    static bool validLine(int line);

    TableControls& m_c;
};
