#pragma once

#include "app/SessionPorts.h"
#include "common/Sound.h"

#include <memory>

// The table's Sound behind the start-up port. The sound switch lives in the
// client's table state, so the Sound is made once the client exists.
class SoundAdapter final : public SoundPort {
public:
    void bind(bool& soundOn, const QString& programDir) { m_sound = std::make_unique<Sound>(soundOn, programDir); }
    Sound* sound() const { return m_sound.get(); }

    void InitSoundFiles() override { m_sound->InitSoundFiles(); }
    void InitDSound() override { m_sound->InitDSound(); }
    void StopWav() override { m_sound->StopWav(); }
    void PlayWav(const QString& path, bool loop) override { m_sound->PlayWav(path, loop); }
    void SetWavVolume(int v) override { m_sound->SetWavVolume(v); }
    QString soundFile(int n) const override
    {
        return n >= 0 && n < static_cast<int>(m_sound->g_sSoundFile.size()) ? m_sound->g_sSoundFile[n] : QString();
    }

private:
    std::unique_ptr<Sound> m_sound;
};
