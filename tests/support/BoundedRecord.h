#pragma once

#include <QStringList>

// The recording stand-ins also run in the program, for hours: their records
// keep the latest lines only, so memory stays bounded however long it runs.
inline constexpr qsizetype kMaxRecordedLines = 4096;

inline void AppendBounded(QStringList& record, const QString& line)
{
    if (record.size() >= kMaxRecordedLines)
        record.removeFirst();
    record.append(line);
}
