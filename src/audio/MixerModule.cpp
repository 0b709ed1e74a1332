// The audio module: the only part of the client that links SDL and
// SDL_mixer (and through them the sound servers' client libraries). The
// client loads it from its program folder the first time it opens the sound
// device (src/common/AudioModule.cpp), so a client that never sounds maps none
// of them.
#include "common/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

namespace {

constexpr int kMixerRate = 44100;
constexpr int kMixerOutputChannels = 2;
// 1024 frames are about 23 ms at 44.1 kHz: a discard sound follows the click
// without a noticeable lag, and a busy desktop still keeps the device fed.
constexpr int kMixerChunkFrames = 1024;
constexpr int kMaxChannels = 8;

static_assert(AudioMixer::kMaxVolume == MIX_MAX_VOLUME);

// SDL_mixer keeps one mixer for the process, which may be closed under this
// object. Every mixer call but freeing a clip asks first whether the mixer is
// open: its channel calls run over freed channel records once it is closed.
// Freeing a clip halts the channels that play it only while the mixer is
// open; on a closed one only the clip's memory goes.
class SdlMixer final : public AudioMixer {
public:
    ~SdlMixer() override { close(); }

    bool open(int channels) override
    {
        if (m_open)
            return true;
        if (channels < 1 || channels > kMaxChannels)
            return false;
        // The audio subsystem brings SDL's event subsystem with it, which
        // would otherwise take over SIGINT and SIGTERM from the client.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        if (Mix_OpenAudio(kMixerRate, MIX_DEFAULT_FORMAT, kMixerOutputChannels, kMixerChunkFrames) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        m_open = true;
        if (Mix_AllocateChannels(channels) != channels) {
            close();
            return false;
        }
        m_channels = channels;
        return true;
    }

    void close() override
    {
        for (int channel = 0; channel < kMaxChannels; ++channel)
            free(channel);
        if (!m_open)
            return;
        m_open = false;
        m_channels = 0;
        if (mixerOpen())
            Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool lost() const override { return m_open && !mixerOpen(); }

    bool load(int channel, const char* path) override
    {
        if (!valid(channel))
            return false;
        free(channel);
        if (!m_open || !mixerOpen())
            return false;
        m_clips[channel] = Mix_LoadWAV(path);
        return m_clips[channel] != nullptr;
    }

    void free(int channel) override
    {
        if (channel < 0 || channel >= kMaxChannels || m_clips[channel] == nullptr)
            return;
        Mix_FreeChunk(m_clips[channel]);
        m_clips[channel] = nullptr;
    }

    bool loaded(int channel) const override { return valid(channel) && m_clips[channel] != nullptr; }

    void play(int channel, bool loop) override
    {
        if (ready(channel))
            Mix_PlayChannel(channel, m_clips[channel], loop ? -1 : 0);
    }

    void halt(int channel) override
    {
        if (ready(channel))
            Mix_HaltChannel(channel);
    }

    void setVolume(int channel, int volume) override
    {
        if (ready(channel))
            Mix_VolumeChunk(m_clips[channel], volume);
    }

    bool playing() const override { return m_open && mixerOpen() && Mix_Playing(-1) > 0; }

private:
    static bool mixerOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }
    bool valid(int channel) const { return channel >= 0 && channel < m_channels; }
    bool ready(int channel) const { return loaded(channel) && m_open && mixerOpen(); }

    bool m_open = false;
    int m_channels = 0;
    std::array<Mix_Chunk*, kMaxChannels> m_clips {};
};

}  // namespace

extern "C" __attribute__((visibility("default"))) AudioMixer* mohe_create_audio_mixer()
{
    return new SdlMixer;
}
