#pragma once

#include <QString>

#include <memory>

class PropPlugin;
class QPluginLoader;

// Where the bridge gets its plug-in from.
class PluginSource {
public:
    enum class Found {
        Missing,  // nothing there: props off for the run
        Failed,   // there, but it would not load or create its object: try again later
        Loaded,
    };
    struct Result {
        Found found = Found::Missing;
        PropPlugin* plugin = nullptr;  // owned by the source until release
    };

    virtual ~PluginSource() = default;
    virtual Result create() = 0;
    virtual void release() = 0;
};

// The Qt plug-ins in plugin/tools/ under the program folder, and nowhere else
// (never the current folder): the first library there that implements
// PropPlugin.
class FolderPluginSource final : public PluginSource {
public:
    explicit FolderPluginSource(QString programDir);
    ~FolderPluginSource() override;
    Result create() override;
    void release() override;

    QString folder() const;

private:
    QString m_programDir;
    std::unique_ptr<QPluginLoader> m_loader;
};
