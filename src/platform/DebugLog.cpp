/*
 * The environment is read once and cached, so later changes to the variable have no effect; only
 * the exact value "1" turns logging on.
 */
#include "platform/DebugLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace debuglog {

bool enabled()
{
    static const bool on = [] {
        const char* v = std::getenv("MOHE_DEBUG_LOG");
        return v != nullptr && std::strcmp(v, "1") == 0;
    }();
    return on;
}

void line(const QString& text)
{
    if (enabled())
        std::fprintf(stderr, "mohe: %s\n", text.toUtf8().constData());
}

}
