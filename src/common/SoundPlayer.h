#pragma once

#include <QString>

// The table's sound as the other subsystems use it (common/Sound.h does the
// work). Callers test TableState::g_bSoundOn before they play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void InitSoundFiles() = 0;
    virtual void InitDSound() = 0;
    virtual void PlayWav(const QString& path, bool loop) = 0;
    virtual void StopWav() = 0;
    virtual void SetWavVolume(int volume) = 0;
    virtual void PlaySeatWav(const QString& path, int position) = 0;
    // Entry n of the sound table (SOUND_MUSIC..SOUND_COUNTDOWN) after InitSoundFiles.
    virtual QString soundFile(int n) const = 0;
    virtual QString VoiceDir() const = 0;
};
