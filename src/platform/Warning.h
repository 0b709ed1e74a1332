#pragma once

#include <QString>

#include <cstdio>

// Why the client cannot play (a command line it cannot use, a hall link or
// a game server it cannot reach), for whoever started it or supports the
// player: on the error output even when the debug log is off. Never pass
// secrets here.
inline void WarnOnStderr(const QString& line)
{
    std::fprintf(stderr, "mohe-table: %s\n", line.toUtf8().constData());
}
