#include "common/Sound.h"

#include <QFile>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Mixer channels: the effect first, then one per screen position.
constexpr int kEffectChannel = 0;
constexpr int kFirstSeatChannel = 1;
constexpr int kMixerChannels = 5;

constexpr int kMixerRate = 44100;
constexpr int kMixerOutputChannels = 2;
// 1024 frames are about 23 ms at 44.1 kHz: a discard sound follows the click
// without a noticeable lag, and a busy desktop still keeps the device fed.
constexpr int kMixerChunkFrames = 1024;

// Silence this long pauses the device; while sound plays, the check repeats.
constexpr int kIdlePauseMs = 1000;
// SDL_mixer opens one device and keeps its id to itself; SDL numbers open
// devices from 1 up, and no other part of the client opens one.
constexpr SDL_AudioDeviceID kMaxDeviceId = 16;

SDL_AudioDeviceID mixerDevice()
{
    for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
            return id;
    return 0;
}

constexpr int kEffectVolumeMax = 3000;
// Quick phrases play below the effects so that they do not drown them.
constexpr int kSeatVolumeCb = -800;

Mix_Chunk* loadWav(const QString& path)
{
    return Mix_LoadWAV(QFile::encodeName(path).constData());
}

}

void Sound::ChunkDeleter::operator()(Mix_Chunk* chunk) const
{
    // Halts every channel that still plays the chunk, then frees it; safe
    // after the device has gone.
    Mix_FreeChunk(chunk);
}

Sound::Sound(bool& soundOn, QString programDir) : m_soundOn(soundOn), m_programDir(std::move(programDir))
{
    m_idleCheck.setSingleShot(true);
    m_idleCheck.setInterval(kIdlePauseMs);
    QObject::connect(&m_idleCheck, &QTimer::timeout, [this] { pauseIfSilent(); });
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

void Sound::InitDSound()
{
    if (m_open)
        return;
    // The audio subsystem brings SDL's event subsystem with it, which would
    // otherwise take over SIGINT and SIGTERM from the client.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_soundOn = false;
        return;
    }
    if (Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, kMixerOutputChannels, kMixerChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_soundOn = false;
        return;
    }
    m_open = true;
    if (Mix_AllocateChannels(kMixerChannels) != kMixerChannels) {
        CloseSound();
        m_soundOn = false;
        return;
    }
    m_device = mixerDevice();
    m_paused = false;
    m_idleCheck.start();
}

void Sound::wake()
{
    if (m_paused) {
        SDL_PauseAudioDevice(m_device, 0);
        m_paused = false;
    }
    m_idleCheck.start();
}

void Sound::pauseIfSilent()
{
    if (!m_open || m_paused || m_device == 0)
        return;
    if (Mix_Playing(-1) > 0) {
        m_idleCheck.start();
        return;
    }
    SDL_PauseAudioDevice(m_device, 1);
    m_paused = true;
}

bool Sound::deviceLost() const
{
    return Mix_QuerySpec(nullptr, nullptr, nullptr) == 0;
}

void Sound::PlayWav(const QString& path, bool loop)
{
    if (m_effect) {
        bool lost = deviceLost();
        m_effect.reset();
        if (lost) {
            m_soundOn = false;
            return;
        }
    }
    if (!m_open)
        return;
    m_effect.reset(loadWav(path));
    if (!m_effect)
        return;
    wake();
    Mix_PlayChannel(kEffectChannel, m_effect.get(), loop ? -1 : 0);
}

void Sound::StopWav()
{
    if (!m_effect)
        return;
    if (deviceLost()) {
        m_soundOn = false;
        return;
    }
    // A halted chunk starts from its beginning when played again.
    Mix_HaltChannel(kEffectChannel);
    if (m_open && !m_paused)
        m_idleCheck.start();
}

void Sound::SetWavVolume(int v)
{
    if (!m_effect || v < 0 || v > kEffectVolumeMax)
        return;
    if (deviceLost()) {
        m_soundOn = false;
        return;
    }
    Mix_VolumeChunk(m_effect.get(), mixerVolume(v - kEffectVolumeMax));
}

void Sound::PlaySeatWav(const QString& path, int channel)
{
    if (channel < 0 || channel >= static_cast<int>(m_seat.size()))
        return;
    Chunk& seat = m_seat[static_cast<std::size_t>(channel)];
    seat.reset();
    if (!m_open)
        return;
    seat.reset(loadWav(path));
    if (!seat)
        return;
    Mix_VolumeChunk(seat.get(), mixerVolume(kSeatVolumeCb));
    wake();
    Mix_PlayChannel(kFirstSeatChannel + channel, seat.get(), 0);
}

void Sound::CloseSound()
{
    m_effect.reset();
    for (Chunk& seat : m_seat)
        seat.reset();
    m_idleCheck.stop();
    if (!m_open)
        return;
    m_open = false;
    m_paused = false;
    m_device = 0;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int Sound::mixerVolume(int centibels)
{
    double gain = std::pow(10.0, centibels / 2000.0);
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}
