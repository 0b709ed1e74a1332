/*
 * Finds the audio module beside the program and makes a mixer through its one entry; a module that
 * does not load gives null.
 */
#include "common/AudioModule.h"

#include "platform/ModuleEntry.h"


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
    auto create = reinterpret_cast<CreateAudioMixerFn>(LoadModuleEntry(modulePath, kAudioMixerEntry, "audio"));
    if (create == nullptr)
        return nullptr;
    // The caller owns the new mixer.
    return std::unique_ptr<AudioMixer>(create());
}
