#pragma once

#include <QString>

#include <cstdint>

// The session's values a props bridge reads and writes, as a test table holds
// them: the plug-in's user and start argument, the link, and the flags the
// bridge and the session share.
struct PropSessionFlags {
    QString user = QStringLiteral("demo");
    std::int16_t initArg = 7;
    bool connected = true;
    bool ready = false;
    bool scoreMsg = false;
    bool resultWait = false;
    bool drawn = false;
    bool videoShown = false;
    std::int16_t videoPos = 0;
};
