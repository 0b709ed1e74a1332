#include "common/AudioModule.h"

#include "platform/DebugLog.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

// The audio module (src/audio), beside the executable.
constexpr const char* kModuleFile = "mohe-audio.so";

}  // namespace

QString AudioModulePath(const QString& programDir)
{
    return programDir + QLatin1Char('/') + QLatin1String(kModuleFile);
}

std::unique_ptr<AudioMixer> LoadAudioMixer(const QString& modulePath)
{
    if (!QFileInfo(modulePath).isFile()) {
        debuglog::line(QStringLiteral("audio module missing: %1").arg(modulePath));
        return nullptr;
    }
    // Never unloaded: the mixers it makes run the module's code until they go.
    QLibrary module(modulePath);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    auto create = reinterpret_cast<CreateAudioMixerFn>(module.resolve(kAudioMixerEntry));
    if (create == nullptr) {
        debuglog::line(QStringLiteral("audio module not loaded: %1").arg(module.errorString()));
        return nullptr;
    }
    return std::unique_ptr<AudioMixer>(create());
}
