#include "common/Sound.h"

#include "common/AudioMixer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numbers>
#include <thread>

// These tests run the real mixer through the audio module, which each program
// folder holds as the client's does. SDL's disk driver writes the mixed output
// to a file in real time, so a test can read back what a player would have
// heard. The tests reach the module's mixer through SDL_mixer to check it.

namespace {

constexpr int kToneRate = 44100;
constexpr int kToneHz = 440;
// A second tone for a second seat: 4:5 to the first, so whatever the phase
// between them, within a few periods both peaks nearly meet.
constexpr int kOtherToneHz = 550;
constexpr int kLoud = 16000;
constexpr int kQuiet = 4000;
// Longer than any wait below, so a tone played once is still sounding when its
// samples are read.
constexpr double kOneShotSeconds = 3.0;
constexpr double kLoopSeconds = 0.25;

// Mixed output that may be in the device's buffer or the file's write buffer
// when the test changes what plays; both hold far less than this.
constexpr int kInFlightMs = 200;
// Many periods of the tone, so the peak of a window is the tone's peak.
constexpr int kWindowMs = 200;
// The driver writes in real time; this only ends a test whose driver hangs.
constexpr auto kOutputDeadline = std::chrono::seconds(20);
constexpr auto kPollStep = std::chrono::milliseconds(10);

// A mono 16-bit sine tone.
void writeTone(const QString& path, int amplitude, double seconds, int hz = kToneHz)
{
    const int frames = static_cast<int>(kToneRate * seconds);
    QByteArray pcm;
    pcm.resize(frames * 2);
    for (int i = 0; i < frames; ++i) {
        auto s = static_cast<std::int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * hz * i / kToneRate)));
        std::memcpy(pcm.data() + 2 * i, &s, 2);
    }
    auto le32 = [](std::uint32_t v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    auto le16 = [&le32](std::uint16_t v) { return le32(v).left(2); };
    QByteArray wav = "RIFF" + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1)
        + le32(kToneRate) + le32(kToneRate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size()) + pcm;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
}

// A program folder with the audio module in it and the hall's common folder
// beside it.
struct Folders {
    Folders()
    {
        QDir(root.path()).mkpath("table");
        QDir(root.path()).mkpath("common/music");
        QFile::link(QStringLiteral(MOHE_AUDIO_MODULE), programDir() + "/mohe-audio.so");
    }
    QString programDir() const { return root.path() + "/table"; }
    QString file(const QString& name) const { return root.path() + "/" + name; }

    QTemporaryDir root;
};

class SoundOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_output).constData(), 1);
        sound.InitSoundFiles();
        sound.InitDSound();
        ASSERT_TRUE(soundOn);
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS);
        m_bytesPerMs = rate * channels * 2 / 1000;
        m_frameBytes = channels * 2;
        writeTone(loudLoop, kLoud, kLoopSeconds);
        writeTone(quietLoop, kQuiet, kLoopSeconds);
        writeTone(loudOnce, kLoud, kOneShotSeconds);
        writeTone(otherOnce, kLoud, kOneShotSeconds, kOtherToneHz);
    }

    // The peak sample of the output written once the change just made has
    // reached the file; -1 when the driver stopped writing.
    int peakAfterChange()
    {
        if (!waitForSize(outputSize() + kInFlightMs * m_bytesPerMs))
            return -1;
        qint64 mark = outputSize() / m_frameBytes * m_frameBytes;
        if (!waitForSize(mark + kWindowMs * m_bytesPerMs))
            return -1;
        QFile f(m_output);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(mark))
            return -1;
        QByteArray bytes = f.readAll();
        int peak = 0;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            std::int16_t s = 0;
            std::memcpy(&s, bytes.constData() + i, 2);
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }

    Folders folders;
    const QString loudLoop = folders.file("common/music/majiang.wav");
    const QString quietLoop = folders.file("quiet.wav");
    const QString loudOnce = folders.file("once.wav");
    const QString otherOnce = folders.file("other.wav");
    bool soundOn = true;
    Sound sound {soundOn, folders.programDir()};

private:
    qint64 outputSize() const { return QFile(m_output).size(); }
    bool waitForSize(qint64 bytes) const
    {
        auto deadline = std::chrono::steady_clock::now() + kOutputDeadline;
        while (outputSize() < bytes) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the disk driver stopped writing";
                return false;
            }
            std::this_thread::sleep_for(kPollStep);
        }
        return true;
    }

    QString m_output = folders.file("mixed.raw");
    int m_bytesPerMs = 0;
    int m_frameBytes = 0;
};

// Runs events until pred holds or limitMs passes.
bool eventsUntil(const std::function<bool()>& pred, int limitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(kPollStep);
    }
    return true;
}

// The idle check closes the device a second after the last sound; this is
// only the limit of a test whose device never closes.
constexpr int kRestLimitMs = 5000;

// A sine's peak at this rate, scaled by the mixer's integer volume.
void expectPeakNear(int peak, int amplitude, int centibels)
{
    int expected = amplitude * Sound::mixerVolume(centibels) / AudioMixer::kMaxVolume;
    EXPECT_GE(peak, expected * 95 / 100);
    EXPECT_LE(peak, expected * 105 / 100 + 1);
}

}

TEST(SoundVolume, CentibelsToMixerScale)
{
    EXPECT_EQ(Sound::mixerVolume(0), AudioMixer::kMaxVolume);
    EXPECT_EQ(Sound::mixerVolume(-800), 51);
    EXPECT_EQ(Sound::mixerVolume(-3000), 4);
    EXPECT_EQ(Sound::mixerVolume(-20000), 0);
}

TEST_F(SoundOnDisk, MusicFromTheCommonFolderLoopsUntilStopWav)
{
    const QString table = folders.root.path() + "/table";
    ASSERT_EQ(sound.g_sSoundFile[SOUND_MUSIC], table + "/../common/music/majiang.wav");
    EXPECT_EQ(sound.g_sVoiceDir, table + "/../common/mj/");
    sound.PlayWav(sound.g_sSoundFile[SOUND_MUSIC], true);
    // The loop is a quarter of a second; the window after the in-flight part
    // lies well past its first pass.
    expectPeakNear(peakAfterChange(), kLoud, 0);

    sound.StopWav();
    EXPECT_EQ(peakAfterChange(), 0);
    EXPECT_TRUE(soundOn);
}

TEST_F(SoundOnDisk, ASecondPlayWavCutsOffTheFirst)
{
    sound.PlayWav(loudLoop, true);
    ASSERT_GT(peakAfterChange(), kQuiet * 2);
    sound.PlayWav(quietLoop, true);
    expectPeakNear(peakAfterChange(), kQuiet, 0);
}

TEST_F(SoundOnDisk, AFileThatDoesNotLoadStopsTheEffectAndStaysSilent)
{
    QString notWav = folders.file("notes.wav");
    QFile f(notWav);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a sound");
    f.close();

    for (const QString& path : {folders.file("missing.wav"), notWav}) {
        SCOPED_TRACE(path.toStdString());
        sound.PlayWav(loudLoop, true);
        ASSERT_GT(peakAfterChange(), 0);
        sound.PlayWav(path, false);
        EXPECT_EQ(peakAfterChange(), 0);
        EXPECT_TRUE(soundOn);
        // No effect is left to change.
        sound.SetWavVolume(0);
        sound.StopWav();
        EXPECT_TRUE(soundOn);
    }
}

TEST_F(SoundOnDisk, SetWavVolumeTakesOnly0To3000)
{
    sound.PlayWav(loudLoop, true);
    struct Step {
        int v;
        int expectedCb;
    };
    const Step steps[] = {{3001, 0}, {0, -3000}, {-1, -3000}, {3001, -3000}, {2200, -800}, {3000, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.v);
        sound.SetWavVolume(s.v);
        expectPeakNear(peakAfterChange(), kLoud, s.expectedCb);
    }
    EXPECT_TRUE(soundOn);
}

TEST_F(SoundOnDisk, PlaySeatWavOnlyOnTheFourPositionsBelowFullVolume)
{
    sound.PlaySeatWav(loudOnce, 4);
    sound.PlaySeatWav(loudOnce, -1);
    EXPECT_EQ(peakAfterChange(), 0);

    sound.PlaySeatWav(loudOnce, 3);
    expectPeakNear(peakAfterChange(), kLoud, -800);

    // A new phrase of the same position replaces the old one; missing files
    // on the seat channels stay silent and leave sound on.
    sound.PlaySeatWav(folders.file("missing.wav"), 3);
    EXPECT_EQ(peakAfterChange(), 0);
    EXPECT_TRUE(soundOn);
}

TEST_F(SoundOnDisk, SeatChannelsSoundTogetherWithTheEffect)
{
    sound.PlayWav(quietLoop, true);
    sound.PlaySeatWav(loudOnce, 1);
    sound.PlaySeatWav(otherOnce, 2);
    int seatPeak = kLoud * Sound::mixerVolume(-800) / AudioMixer::kMaxVolume;
    // Two tones 4:5 apart: whatever the delay between the two calls, their
    // peaks nearly meet, so together they rise well above either seat alone.
    EXPECT_GT(peakAfterChange(), seatPeak * 11 / 10);
}

TEST(Sound, CallsBeforeAnySoundKeepSoundOn)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Folders folders;
    bool soundOn = true;
    Sound sound(soundOn, folders.programDir());
    sound.InitDSound();
    ASSERT_TRUE(soundOn);
    sound.SetWavVolume(3000);
    sound.SetWavVolume(0);
    sound.StopWav();
    EXPECT_TRUE(soundOn);
}

TEST(Sound, NoDeviceSwitchesSoundOffAndLaterCallsDoNoHarm)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Folders folders;
    writeTone(folders.file("tone.wav"), kLoud, kLoopSeconds);
    bool soundOn = true;
    Sound sound(soundOn, folders.programDir());
    sound.InitSoundFiles();
    sound.InitDSound();
    EXPECT_FALSE(soundOn);

    // The settings dialog may switch sound on again; with no device every
    // call stays silent and leaves the switch alone.
    soundOn = true;
    sound.StopWav();
    sound.PlayWav(folders.file("tone.wav"), true);
    sound.SetWavVolume(3000);
    sound.PlaySeatWav(folders.file("tone.wav"), 0);
    sound.StopWav();
    EXPECT_TRUE(soundOn);
}

TEST(Sound, WithoutTheModuleSoundIsOffAndLaterCallsDoNoHarm)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        const char* name;
        std::function<void(const QString& module)> place;
    };
    const Case cases[] = {
        {"missing", [](const QString& module) { QFile::remove(module); }},
        {"not a library",
            [](const QString& module) {
                QFile::remove(module);
                QFile f(module);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("not a library");
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders folders;
        c.place(folders.programDir() + "/mohe-audio.so");
        QString tone = folders.file("tone.wav");
        writeTone(tone, kLoud, kLoopSeconds);
        bool soundOn = true;
        Sound sound(soundOn, folders.programDir());
        sound.InitDSound();
        EXPECT_FALSE(soundOn);
        EXPECT_FALSE(sound.deviceOpen());

        soundOn = true;
        sound.PlayWav(tone, true);
        sound.SetWavVolume(3000);
        sound.PlaySeatWav(tone, 0);
        sound.StopWav();
        EXPECT_TRUE(soundOn);
        EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    }
}

TEST(Sound, ADeviceThatGoesAwaySwitchesSoundOffExceptForSeatChannels)
{
    struct Case {
        const char* name;
        std::function<void(Sound&, const QString&)> call;
        bool soundOnAfter;
    };
    const Case cases[] = {
        {"StopWav", [](Sound& s, const QString&) { s.StopWav(); }, false},
        {"SetWavVolume", [](Sound& s, const QString&) { s.SetWavVolume(3000); }, false},
        {"PlayWav", [](Sound& s, const QString& tone) { s.PlayWav(tone, false); }, false},
        {"PlaySeatWav", [](Sound& s, const QString& tone) { s.PlaySeatWav(tone, 0); }, true},
    };
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Folders folders;
    QString tone = folders.file("tone.wav");
    writeTone(tone, kLoud, kLoopSeconds);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool soundOn = true;
        Sound sound(soundOn, folders.programDir());
        sound.InitDSound();
        ASSERT_TRUE(soundOn);
        sound.PlayWav(tone, true);
        sound.PlaySeatWav(tone, 0);
        Mix_CloseAudio();
        c.call(sound, tone);
        EXPECT_EQ(soundOn, c.soundOnAfter);

        // Switched on again, the next sound finds the device again.
        soundOn = true;
        sound.PlayWav(tone, true);
        EXPECT_TRUE(sound.deviceOpen());
        EXPECT_GE(Mix_Playing(-1), 1);
        EXPECT_TRUE(soundOn);
    }
}

TEST(Sound, TheDeviceClosesWhileNothingPlaysAndOpensForTheNextSound)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Folders folders;
    QString tone = folders.file("tone.wav");
    writeTone(tone, kLoud, kLoopSeconds);
    bool soundOn = true;
    Sound sound(soundOn, folders.programDir());
    sound.InitDSound();
    ASSERT_TRUE(soundOn);
    EXPECT_TRUE(sound.deviceOpen());
    auto closed = [&] { return !sound.deviceOpen(); };
    // Nothing plays: closed about a second after opening, the mixer with it.
    ASSERT_TRUE(eventsUntil(closed, kRestLimitMs));
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);

    // A phrase opens the device at once, and it closes after the phrase.
    sound.PlaySeatWav(tone, 0);
    EXPECT_TRUE(sound.deviceOpen());
    EXPECT_EQ(Mix_Playing(-1), 1);
    ASSERT_TRUE(eventsUntil(closed, kRestLimitMs));

    // A file that is not there leaves it closed.
    sound.PlayWav(folders.file("missing.wav"), false);
    sound.PlaySeatWav(folders.file("missing.wav"), 2);
    EXPECT_FALSE(sound.deviceOpen());

    // The finished effect went with the device: stopping it or changing its
    // volume touches nothing and leaves sound on.
    sound.PlayWav(tone, false);
    ASSERT_TRUE(eventsUntil(closed, kRestLimitMs));
    sound.SetWavVolume(0);
    sound.StopWav();
    EXPECT_FALSE(sound.deviceOpen());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(soundOn);

    // Looped music keeps it open until stopped.
    sound.PlayWav(tone, true);
    EXPECT_TRUE(sound.deviceOpen());
    EXPECT_FALSE(eventsUntil(closed, 2500));
    sound.SetWavVolume(1000);
    sound.StopWav();
    ASSERT_TRUE(eventsUntil(closed, kRestLimitMs));
    EXPECT_TRUE(soundOn);

    // Closed for good: nothing opens it but InitDSound.
    sound.CloseSound();
    sound.PlayWav(tone, true);
    sound.PlaySeatWav(tone, 1);
    EXPECT_FALSE(sound.deviceOpen());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    sound.InitDSound();
    sound.PlayWav(tone, true);
    EXPECT_EQ(Mix_Playing(-1), 1);
    sound.CloseSound();
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(soundOn);
}

TEST(Sound, ADeviceThatDoesNotOpenAgainSwitchesSoundOffForAnEffect)
{
    for (bool seat : {false, true}) {
        SCOPED_TRACE(seat ? "PlaySeatWav" : "PlayWav");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Folders folders;
        QString tone = folders.file("tone.wav");
        writeTone(tone, kLoud, kLoopSeconds);
        bool soundOn = true;
        Sound sound(soundOn, folders.programDir());
        sound.InitDSound();
        ASSERT_TRUE(eventsUntil([&] { return !sound.deviceOpen(); }, kRestLimitMs));

        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        auto play = [&] { seat ? sound.PlaySeatWav(tone, 2) : sound.PlayWav(tone, false); };
        play();
        // A quick phrase only stays silent; an effect switches sound off.
        EXPECT_EQ(soundOn, seat);
        EXPECT_FALSE(sound.deviceOpen());

        // Once the device is back and sound is switched on again, it plays.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        soundOn = true;
        play();
        EXPECT_TRUE(soundOn);
        EXPECT_EQ(Mix_Playing(-1), 1);
    }
}
