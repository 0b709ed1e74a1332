/*
 * Resolves one exported entry of a module file and logs why when that fails.
 */
#include "platform/ModuleEntry.h"

#include "platform/DebugLog.h"

#include <QFileInfo>
#include <QLibrary>

QFunctionPointer LoadModuleEntry(const QString& path, const char* entry, const char* what)
{
    // Checked first, so a missing file gets its own log line instead of a loader error.
    if (!QFileInfo(path).isFile()) {
        debuglog::line(QStringLiteral("%1 module missing: %2").arg(QLatin1String(what), path));
        return nullptr;
    }
    // Destroying a QLibrary object does not unload the library, so it stays loaded after `module`
    // goes out of scope.
    QLibrary module(path);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    QFunctionPointer fn = module.resolve(entry);
    if (fn == nullptr)
        debuglog::line(QStringLiteral("%1 module not loaded: %2").arg(QLatin1String(what), module.errorString()));
    return fn;
}
