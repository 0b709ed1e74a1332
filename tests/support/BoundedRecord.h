#pragma once

#include <QStringList>

// Recorders also run through long replays (the fuzz target, the benchmark):
// their records keep the latest lines only, so memory stays bounded.
inline constexpr qsizetype kMaxRecordedLines = 4096;

inline void AppendBounded(QStringList& record, const QString& line)
{
    if (record.size() >= kMaxRecordedLines)
        record.removeFirst();
    record.append(line);
}
