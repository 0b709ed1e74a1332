#pragma once

#include <QString>
#include <QTimer>

#include <array>
#include <memory>

struct Mix_Chunk;

// Entries of Sound::g_sSoundFile.
inline constexpr int SOUND_MUSIC = 1;      // background music, looped
inline constexpr int SOUND_DISCARD = 2;
inline constexpr int SOUND_DRAW = 3;       // a tile dealt or drawn, the seat-wind draw
inline constexpr int SOUND_WALL = 4;       // building the wall
inline constexpr int SOUND_DICE = 5;
inline constexpr int SOUND_COUNTDOWN = 6;

// The sound of the table: one effect channel that every sound effect, claim
// and discard voice and the music replaces, and one channel per screen
// position for the quick-phrase voices. Volumes are in hundredths of a
// decibel, 0 being full volume.
//
// The device is paused while nothing plays (a second after the last sound
// ended), so that SDL's audio thread does no mixing for an idle table; the
// next sound resumes it. The pause needs the thread's event loop.
//
// A failure of the sound device while opening it, stopping the effect or
// changing its volume switches sound off (the switch handed in); a file that
// does not load only stays silent. Callers test the switch before playing.
class Sound {
public:
    Sound(bool& soundOn, QString programDir);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void InitSoundFiles();
    void InitDSound();
    // Stops and drops the effect that plays, then plays the file in its place.
    void PlayWav(const QString& path, bool loop);
    void StopWav();
    // v in 0..3000 sets the effect's volume to v - 3000; other values and no
    // effect are ignored.
    void SetWavVolume(int v);
    // Plays the file once on the channel of screen position 0..3, cutting off
    // that position's previous phrase; never switches sound off.
    void PlaySeatWav(const QString& path, int channel);
    // Drops every sound and closes the device; InitDSound may open it again.
    void CloseSound();

    // Hundredths of a decibel to the mixer's 0..128 scale.
    static int mixerVolume(int centibels);
    // True while the open device is paused for want of sound.
    bool devicePaused() const { return m_paused; }

    // Entries SOUND_MUSIC..SOUND_COUNTDOWN hold full paths; entry 0 is unused.
    std::array<QString, 7> g_sSoundFile;
    QString g_sVoiceDir;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    bool deviceLost() const;
    // Resumes a paused device before a sound starts; the idle check follows.
    void wake();
    void pauseIfSilent();

    bool& m_soundOn;
    QString m_programDir;
    bool m_open = false;
    // SDL's id of the mixer's device, 0 when not found.
    unsigned m_device = 0;
    bool m_paused = false;
    QTimer m_idleCheck;
    Chunk m_effect;
    std::array<Chunk, 4> m_seat;
};
