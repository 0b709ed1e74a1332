#pragma once

#include <QString>

// Diagnostics for values out of range and dropped frames. Off unless the
// environment variable MOHE_DEBUG_LOG is set to 1; then lines go to stderr.
// Never pass secrets here.
namespace debuglog {
bool enabled();
void line(const QString& text);
}
