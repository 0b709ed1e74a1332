/*
 * Drives a five-channel mixer through three device states. It is Off until InitDSound opens it,
 * Open while sound plays, and Resting once the idle timer finds nothing playing. Every play goes
 * through openForSound, which reopens a resting or lost device and restarts the one-second idle
 * timer. Effect operations check for a lost device and switch the shared sound flag off. Seat
 * phrases only stay silent.
 */
#include "common/Sound.h"

#include "common/AudioModule.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Mixer channels: the effect first, then one per screen position.
constexpr int kEffectChannel = 0;
constexpr int kFirstSeatChannel = 1;
constexpr int kSeatChannels = 4;
constexpr int kMixerChannels = kFirstSeatChannel + kSeatChannels;

// Silence this long closes the device; while sound plays, the check repeats.
// An open device keeps an audio thread mixing even when paused; a second
// spares the table reopening it between the sounds of one burst (dice, wall).
constexpr int kIdleCloseMs = 1000;

constexpr int kEffectVolumeMax = 3000;
// Quick phrases play below the effects so that they do not drown them.
constexpr int kSeatVolumeCb = -800;

}

Sound::Sound(bool& soundOn, QString programDir) : m_soundOn(soundOn), m_programDir(std::move(programDir))
{
    // Single-shot: closeIfSilent restarts it by hand while sound plays, so no tick runs once the
    // device rests.
    m_idleCheck.setSingleShot(true);
    m_idleCheck.setInterval(kIdleCloseMs);
    QObject::connect(&m_idleCheck, &QTimer::timeout, [this] { closeIfSilent(); });
}

Sound::~Sound()
{
    CloseSound();
}

void Sound::InitSoundFiles()
{
    static constexpr const char* kMusicFolder = "/../common/music/";
    static constexpr std::array<const char*, 7> kNames {
        nullptr, "majiang.wav", "dapai.wav", "qupai.wav", "xipai.wav", "zhise.wav", "tishi.wav"};
    for (int i = SOUND_MUSIC; i <= SOUND_COUNTDOWN; ++i)
        g_sSoundFile[i] = m_programDir + QLatin1String(kMusicFolder) + QLatin1String(kNames[i]);
    g_sVoiceDir = m_programDir + QStringLiteral("/../common/mj/");
}

QString Sound::soundFile(int n) const
{
    return n >= 0 && n < static_cast<int>(g_sSoundFile.size()) ? g_sSoundFile[static_cast<size_t>(n)] : QString();
}

void Sound::InitDSound()
{
    // Only Off proceeds, so a second call on an Open or Resting device does nothing.
    if (m_device != Device::Off)
        return;
    // The module is loaded once and kept after CloseSound, so a later InitDSound reopens without
    // reloading it.
    if (!m_mixer)
        m_mixer = LoadAudioMixer(AudioModulePath(m_programDir));
    // A missing module or a failed open leaves the state Off, so every later play returns at once.
    if (!m_mixer || !m_mixer->open(kMixerChannels)) {
        m_soundOn = false;
        return;
    }
    m_device = Device::Open;
    m_idleCheck.start();
}

bool Sound::effectLost()
{
    // A lost device is closed into Resting and sound is switched off; the caller then skips its
    // operation.
    if (!m_mixer->lost())
        return false;
    rest();
    m_soundOn = false;
    return true;
}

bool Sound::openForSound(const QString& path, OnFailure onFailure)
{
    switch (m_device) {
    case Device::Off:
        return false;
    case Device::Open:
        // A device found lost is closed and treated as resting, so it is reopened below for this
        // sound.
        if (!m_mixer->lost())
            break;
        rest();
        [[fallthrough]];
    case Device::Resting:
        // A file that is not there only stays silent; the device rests on.
        if (!QFileInfo(path).isFile())
            return false;
        if (!m_mixer->open(kMixerChannels)) {
            if (onFailure == OnFailure::SwitchOff)
                m_soundOn = false;
            return false;
        }
        m_device = Device::Open;
        break;
    }
    m_idleCheck.start();
    return true;
}

void Sound::rest()
{
    m_idleCheck.stop();
    m_mixer->close();
    m_device = Device::Resting;
}

void Sound::closeIfSilent()
{
    if (m_device != Device::Open)
        return;
    // Still playing, so the check runs again in a second instead of closing under a sound.
    if (m_mixer->playing()) {
        m_idleCheck.start();
        return;
    }
    rest();
}

void Sound::PlayWav(const QString& path, bool loop)
{
    // The old effect is freed only when it is loaded on an open device; a lost device instead
    // switches sound off, and the new file is not played.
    if (m_device == Device::Open && m_mixer->loaded(kEffectChannel)) {
        if (effectLost())
            return;
        m_mixer->free(kEffectChannel);
    }
    if (!openForSound(path, OnFailure::SwitchOff))
        return;
    // A failed load leaves the device open; the idle timer rests it later.
    if (!m_mixer->load(kEffectChannel, QFile::encodeName(path).constData()))
        return;
    m_mixer->play(kEffectChannel, loop);
}

void Sound::StopWav()
{
    if (m_device != Device::Open || !m_mixer->loaded(kEffectChannel))
        return;
    if (effectLost())
        return;
    m_mixer->halt(kEffectChannel);
    m_idleCheck.start();
}

void Sound::SetWavVolume(int v)
{
    // For example, v = 3000 gives 0 cb, full volume, and v = 0 gives -3000 cb, about 4 on the
    // mixer scale.
    if (m_device != Device::Open || !m_mixer->loaded(kEffectChannel) || v < 0 || v > kEffectVolumeMax)
        return;
    if (effectLost())
        return;
    m_mixer->setVolume(kEffectChannel, mixerVolume(v - kEffectVolumeMax));
}

void Sound::PlaySeatWav(const QString& path, int channel)
{
    if (channel < 0 || channel >= kSeatChannels)
        return;
    // Mixer channel 0 holds the effect, so screen position 2 plays on channel 3.
    const int seat = kFirstSeatChannel + channel;
    if (m_device == Device::Open)
        m_mixer->free(seat);
    // A quick phrase never switches sound off: the next sound tries again.
    if (!openForSound(path, OnFailure::StaySilent))
        return;
    if (!m_mixer->load(seat, QFile::encodeName(path).constData()))
        return;
    m_mixer->setVolume(seat, mixerVolume(kSeatVolumeCb));
    m_mixer->play(seat, false);
}

void Sound::CloseSound()
{
    m_idleCheck.stop();
    // m_mixer is null when InitDSound never ran.
    if (m_mixer)
        m_mixer->close();
    m_device = Device::Off;
}

int Sound::mixerVolume(int centibels)
{
    // Centibels over 2000 is decibels over 20, an amplitude ratio. For example, -800 gives 10^-0.4
    // ≈ 0.398, times 128 ≈ 51, and 0 gives 128.
    double gain = std::pow(10.0, centibels / 2000.0);
    return std::clamp(static_cast<int>(std::lround(gain * AudioMixer::kMaxVolume)), 0, AudioMixer::kMaxVolume);
}
