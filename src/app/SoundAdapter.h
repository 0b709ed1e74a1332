#pragma once

#include "common/Sound.h"
#include "common/SoundPlayer.h"

#include <memory>

// The table's Sound as the subsystems' sound player. The sound switch lives
// in the client's table state, so the Sound is made once the client exists.
class SoundAdapter final : public SoundPlayer {
public:
    void bind(bool& soundOn, const QString& programDir) { m_sound = std::make_unique<Sound>(soundOn, programDir); }
    Sound* sound() const { return m_sound.get(); }

    void InitSoundFiles() override { m_sound->InitSoundFiles(); }
    void InitDSound() override { m_sound->InitDSound(); }
    void StopWav() override { m_sound->StopWav(); }
    void PlayWav(const QString& path, bool loop) override { m_sound->PlayWav(path, loop); }
    void SetWavVolume(int v) override { m_sound->SetWavVolume(v); }
    void PlaySeatWav(const QString& path, int position) override { m_sound->PlaySeatWav(path, position); }
    QString soundFile(int n) const override
    {
        return n >= 0 && n < static_cast<int>(m_sound->g_sSoundFile.size()) ? m_sound->g_sSoundFile[n] : QString();
    }
    QString VoiceDir() const override { return m_sound->g_sVoiceDir; }

private:
    std::unique_ptr<Sound> m_sound;
};
