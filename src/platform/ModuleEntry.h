#pragma once

#include <QString>
#include <QtGlobal>

// The parts the client loads from its program folder when first needed (the
// web engine, the camera, the sound device) each export one C entry point.
// Loads the module at `path` and resolves `entry`; a module is never
// unloaded, because what it makes runs its code until the process ends.
// Null, with a debug-log line naming `what`, when the file is missing or does
// not load.
QFunctionPointer LoadModuleEntry(const QString& path, const char* entry, const char* what);
