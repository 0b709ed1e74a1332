/*
 * Finds the props plug-in under the program folder's plugin/tools and keeps the QPluginLoader of
 * the one that worked, so its object stays alive until release. create first reuses a kept
 * instance, then scans the folder's library files in name order and takes the first whose instance
 * casts to PropPlugin. It reports Missing when the folder or any library file is absent, and
 * Failed when library files exist but none gave a PropPlugin.
 */
#include "social/props/PluginSource.h"

#include "platform/DebugLog.h"
#include "social/props/PropPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

FolderPluginSource::FolderPluginSource(QString programDir) : m_programDir(std::move(programDir))
{
}

FolderPluginSource::~FolderPluginSource()
{
    release();
}

QString FolderPluginSource::folder() const
{
    return QDir(m_programDir).absoluteFilePath(QStringLiteral("plugin/tools"));
}

PluginSource::Result FolderPluginSource::create()
{
    // A loader kept from an earlier call answers again while its instance still casts; otherwise
    // it is unloaded and the folder is scanned anew.
    if (m_loader) {
        if (auto* p = qobject_cast<PropPlugin*>(m_loader->instance()))
            return {Found::Loaded, p};
        release();
    }
    const QDir dir(folder());
    if (m_programDir.isEmpty() || !dir.exists())
        return {Found::Missing, nullptr};
    bool anyLibrary = false;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (!QLibrary::isLibrary(file.fileName()))
            continue;
        anyLibrary = true;
        auto loader = std::make_unique<QPluginLoader>(file.absoluteFilePath());
        auto* plugin = qobject_cast<PropPlugin*>(loader->instance());
        if (plugin != nullptr) {
            m_loader = std::move(loader);
            return {Found::Loaded, plugin};
        }
        debuglog::line(QStringLiteral("props plug-in %1 not loaded: %2").arg(file.fileName(), loader->errorString()));
        // Each library that gave no PropPlugin is unloaded before the next is tried, so only the
        // chosen loader stays loaded.
        loader->unload();
    }
    return {anyLibrary ? Found::Failed : Found::Missing, nullptr};
}

void FolderPluginSource::release()
{
    if (!m_loader)
        return;
    m_loader->unload();
    m_loader.reset();
}
