#pragma once

#include <QString>

#include <cstdio>

// A start-up problem the player's support reads on the error output even
// when the debug log is off. Never pass secrets here.
inline void WarnOnStderr(const QString& line)
{
    std::fprintf(stderr, "mohe-table: %s\n", line.toUtf8().constData());
}
