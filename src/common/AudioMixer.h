#pragma once

// The sound device as the table's Sound drives it: a mixer with a few
// channels, each holding at most one clip loaded from a WAV file. It lives in
// the audio module (src/audio), which the client loads from its program
// folder the first time it opens the device, so that the client itself links
// no audio library. Only plain types cross the module's border.
//
// Every call is safe on a closed device: it does nothing, and load() fails.
class AudioMixer {
public:
    // A clip's loudest volume; 0 is silent.
    static constexpr int kMaxVolume = 128;

    virtual ~AudioMixer() = default;

    // Opens the default device with this many mixing channels; false when
    // there is no device. Open already, it stays as it is.
    virtual bool open(int channels) = 0;
    // Frees every clip, then closes the device.
    virtual void close() = 0;
    // Opened, but the device has been closed underneath.
    virtual bool lost() const = 0;

    // Loads the WAV file at path (in the file system's encoding) as the
    // channel's clip, in place of the one before; false when the file does
    // not load or the device is closed.
    virtual bool load(int channel, const char* path) = 0;
    // Stops the channel and drops its clip.
    virtual void free(int channel) = 0;
    virtual bool loaded(int channel) const = 0;
    // Plays the channel's clip from its beginning, again and again with loop.
    virtual void play(int channel, bool loop) = 0;
    // Stops the channel; its clip plays from the beginning when played again.
    virtual void halt(int channel) = 0;
    // The clip's volume, 0..kMaxVolume; a new clip has the loudest.
    virtual void setVolume(int channel, int volume) = 0;
    // Whether any channel sounds.
    virtual bool playing() const = 0;
};

// The module's one entry: a new mixer with the device closed, owned by the
// caller.
inline constexpr const char* kAudioMixerEntry = "mohe_create_audio_mixer";
using CreateAudioMixerFn = AudioMixer* (*)();
