#pragma once

#include <QString>

#include <cstdint>

// The outside values a props bridge reads and writes, as a test holds them:
// the plug-in's user and start argument, the login, and the window's video
// overlay marks.
struct PropSessionFlags {
    QString user = QStringLiteral("demo");
    std::int16_t initArg = 7;
    bool connected = true;
    bool videoShown = false;
    std::int16_t videoPos = 0;
};
