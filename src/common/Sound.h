#pragma once

#include "common/SoundPlayer.h"

#include <QString>
#include <QTimer>

#include <array>
#include <memory>

class AudioMixer;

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
// The device comes from the audio module in the program folder, loaded by
// InitDSound. It rests closed while nothing plays (a second after the last
// sound ended, the finished sounds go and the device closes), so that no
// audio thread runs for an idle table; the next sound opens it again. The
// rest needs the thread's event loop.
//
// A failure of the sound device while opening it, stopping the effect or
// changing its volume switches sound off (the switch handed in), and so does
// a device that does not open again after a rest for an effect; a file that
// does not load only stays silent. Without the module sound is off as without a device.
// Callers test the switch before playing.
class Sound final : public SoundPlayer {
public:
    Sound(bool& soundOn, QString programDir);
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void InitSoundFiles() override;
    void InitDSound() override;
    // Stops and drops the effect that plays, then plays the file in its place.
    void PlayWav(const QString& path, bool loop) override;
    void StopWav() override;
    // v in 0..3000 sets the effect's volume to v - 3000; other values and no
    // effect are ignored.
    void SetWavVolume(int v) override;
    // Plays the file once on the channel of screen position 0..3, cutting off
    // that position's previous phrase; never switches sound off (a device
    // that does not open only leaves the phrase silent).
    void PlaySeatWav(const QString& path, int channel) override;
    // Drops every sound and closes the device; InitDSound may open it again.
    void CloseSound();

    // Hundredths of a decibel to the mixer's 0..128 scale.
    static int mixerVolume(int centibels);
    // True while the device is open (not resting, closed or never opened).
    bool deviceOpen() const { return m_device == Device::Open; }

    QString soundFile(int n) const override;
    QString VoiceDir() const override { return g_sVoiceDir; }

    // Entries SOUND_MUSIC..SOUND_COUNTDOWN hold full paths; entry 0 is unused.
    std::array<QString, 7> g_sSoundFile;
    QString g_sVoiceDir;

private:
    enum class Device {
        Off,      // never opened, failed at InitDSound, or closed by CloseSound
        Open,
        Resting,  // closed for want of sound; the next sound opens it
    };

    // The device, lost from under an open effect, switches sound off.
    bool effectLost();
    // What a device that does not open again does to the sound switch.
    enum class OnFailure { SwitchOff, StaySilent };
    // Makes the device ready for the sound of path, opening a resting one.
    bool openForSound(const QString& path, OnFailure onFailure);
    void rest();
    void closeIfSilent();

    bool& m_soundOn;
    QString m_programDir;
    std::unique_ptr<AudioMixer> m_mixer;
    Device m_device = Device::Off;
    QTimer m_idleCheck;
};
