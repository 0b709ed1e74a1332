#pragma once

#include "common/AudioMixer.h"

#include <QString>

#include <memory>

// The audio module's file in the program folder.
QString AudioModulePath(const QString& programDir);

// A new mixer from the module at modulePath, or null when the module is
// missing or does not load. The module is loaded once and stays loaded.
std::unique_ptr<AudioMixer> LoadAudioMixer(const QString& modulePath);
