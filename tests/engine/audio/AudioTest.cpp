/*
 * Plays short sine clips through Audio and SDL_mixer and checks handles, fades, volume, pausing,
 * music and warnings. The clips are written to a temporary directory that serves as the asset
 * root. Most tests open the device with Init(true), which selects SDL's dummy driver, so no sound
 * card is needed and playback still advances in real time. A test keeps the handle from PlaySound
 * and asks IsPlaying about it; endings brought about by the audio thread are awaited with WaitFor.
 * Loudness reaches the test from the mixer's post-mix hook through g_Peak, and the log capture
 * shows what was reported and how often.
 */
#include <gtest/gtest.h>

// The test reaches the mixer itself to measure output; the engine target keeps SDL private.
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "support/AssetRoots.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A mono 16-bit PCM sine as a WAV file.
void WriteWav(const fs::path& path, float seconds, float amplitude = 0.5f) {
    const int rate = 22050;
    // A 0.3 s clip gives 6615 frames, or 13230 bytes of samples at two bytes each.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::vector<std::int16_t> pcm(frames);
    // One period is 22050 / 441 = 50 frames, so a one-second clip holds 441 whole periods and
    // loops without a jump. At amplitude 0.5 the peak is about 16383.
    for (std::uint32_t i = 0; i < frames; ++i)
        pcm[i] = static_cast<std::int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265 * 441 * i / rate));
    auto u32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    fs::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    const std::uint32_t bytes = frames * 2;
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: 36 more header bytes plus the samples, 13266
    // for the 0.3 s clip.
    u32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    // Length of the format chunk for plain PCM; the six fields below must add up to these 16
    // bytes.
    u32(o, 16);
    u16(o, 1);  // PCM
    u16(o, 1);  // mono
    u32(o, rate);
    // Bytes per second, then bytes per frame and bits per sample; for mono 16-bit a frame is 2
    // bytes.
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// Waits for a condition the audio thread brings about; false after the timeout.
bool WaitFor(const std::function<bool()>& pred, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, so a condition that came true during the final sleep still counts.
    return pred();
}

// Loudest output sample mixed since the last reset (read from the mixer's post-mix hook).
std::atomic<int> g_Peak{0};
// Called by the mixer for each mixed buffer. It reads the stream as 16-bit samples, hence len / 2,
// and starts from the stored peak so the maximum builds up over many buffers until PeakOver resets
// it.
void MeasurePeak(void*, Uint8* stream, int len) {
    auto* s = reinterpret_cast<const std::int16_t*>(stream);
    int peak = g_Peak.load();
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    g_Peak.store(peak);
}

// Needs MeasurePeak to be installed as the post-mix hook; without it the result is 0.
int PeakOver(double seconds) {
    g_Peak.store(0);
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return g_Peak.load();
}

class AudioTest : public ::testing::Test {
protected:
    // The clips are written once for the suite.
    static void SetUpTestSuite() {
        s_Root = new TempDir("audio");
        WriteWav(*s_Root / "Game/Sounds/Beep.wav", 0.3f);
        WriteWav(*s_Root / "Game/Sounds/Tone.wav", 1.0f);
        WriteWav(*s_Root / "Game/Music/Theme.wav", 1.0f);
    }
    static void TearDownTestSuite() {
        delete s_Root;
        s_Root = nullptr;
    }
    // Closes the device while the asset roots and the log capture, both members of the fixture,
    // still exist.
    void TearDown() override { audio.Shutdown(); }
    std::vector<std::string> warnings() const { return m_Log.Warnings(); }

    static inline TempDir* s_Root = nullptr;
    // Dereferences s_Root while the fixture is being constructed, which works because
    // SetUpTestSuite runs before the first fixture is made.
    ScopedAssetRoots m_Roots{{s_Root->str()}};
    LogCapture m_Log;
    Audio audio;
};

TEST_F(AudioTest, HeadlessUsesTheDummyDriverWhateverTheEnvironmentSays) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied, because the pointer from getenv may no longer hold the old value once setenv has
    // run.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    const bool ok = audio.Init(true);
    // The variable is put back before the first assertion, so a failure cannot leave it changed
    // for later tests.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_TRUE(warnings().empty());

    // Shut down and opened again, it still works.
    audio.Shutdown();
    EXPECT_FALSE(audio.IsOpen());
    ASSERT_TRUE(audio.Init(true));
    EXPECT_GT(audio.PlaySound("Game/Sounds/Beep.wav", false, 1), 0);
}

TEST_F(AudioTest, WindowedWithoutADeviceWarnsOnceAndCarriesOnSilently) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    // A driver name SDL does not know makes the normal opening fail on any machine; Init(false)
    // must then fall back to the dummy driver and still return true.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool ok = audio.Init(false);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(ok);
    EXPECT_EQ(audio.DriverName(), "dummy");
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("sound is off"), std::string::npos) << warnings()[0];
    EXPECT_GT(audio.PlaySound("Game/Sounds/Beep.wav", false, 1), 0);
}

TEST_F(AudioTest, HandlesPlayStopAndNeverReachAnotherSound) {
    ASSERT_TRUE(audio.Init(true));
    // Looping, so only a stop can end it while the test looks at it.
    const int a = audio.PlaySound("Game/Sounds/Beep.wav", true, 1);
    ASSERT_GT(a, 0);
    EXPECT_TRUE(audio.IsPlaying(a));
    audio.StopSound(a);
    EXPECT_FALSE(audio.IsPlaying(a));

    // The next sound takes the freed channel; the old handle must not reach it.
    const int b = audio.PlaySound("Game/Sounds/Beep.wav", true, 1);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    audio.StopSound(a);
    audio.SetSoundVolume(a, 0);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    // None of these numbers may be taken for a playing sound, among them 0, which PlaySound
    // returns on failure.
    for (int junk : {0, -5, 1, 255, 256, 1 << 30}) {
        audio.StopSound(junk, 0.5f);
        EXPECT_FALSE(audio.IsPlaying(junk)) << junk;
    }
    EXPECT_TRUE(audio.IsPlaying(b));

    // A one-shot ends by itself; a loop does not.
    const int once = audio.PlaySound("Game/Sounds/Beep.wav", false, 1);
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(once); }, 3.0));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.StopAllSounds();
    EXPECT_FALSE(audio.IsPlaying(b));
}

TEST_F(AudioTest, MoreSoundsThanTheFirstChannelsGetTheirOwnHandles) {
    ASSERT_TRUE(audio.Init(true));
    std::set<int> handles;
    // More simultaneous sounds than the eight channels SDL_mixer starts with. They loop, so no
    // channel comes free, and the last check shows that none was cut off to make room.
    for (int i = 0; i < 48; ++i) {
        const int h = audio.PlaySound("Game/Sounds/Tone.wav", true, 0.1f);
        ASSERT_GT(h, 0) << i;
        handles.insert(h);
    }
    EXPECT_EQ(handles.size(), 48u);
    for (int h : handles) EXPECT_TRUE(audio.IsPlaying(h));
}

TEST_F(AudioTest, FadesEndTheSoundEvenRightAfterAFadeInStarts) {
    ASSERT_TRUE(audio.Init(true));
    const int h = audio.PlaySound("Game/Sounds/Tone.wav", true, 1, 0.2f);
    ASSERT_GT(h, 0);
    // The fade-in has barely begun and the sound is near silence. The stop must still take hold,
    // or the loop would never end.
    audio.StopSound(h, 0.3f);
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(h); }, 3.0));

    const int g = audio.PlaySound("Game/Sounds/Tone.wav", true, 1);
    // Lets the tone play at full volume first, so this stop starts from steady playback.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    audio.StopSound(g, 0.3f);
    EXPECT_TRUE(audio.IsPlaying(g));  // still fading
    audio.StopSound(g, 0.3f);         // asking again does not cut it short or restart it
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(g); }, 3.0));
}

TEST_F(AudioTest, VolumeIsPerSoundAndHoldsThroughAFadeIn) {
    ASSERT_TRUE(audio.Init(true));
    Mix_SetPostMix(MeasurePeak, nullptr);
    const int loud = audio.PlaySound("Game/Sounds/Tone.wav", true, 1);
    const int full = PeakOver(0.25);
    audio.StopSound(loud);
    // Without this check two silent measurements would agree, since 0 is near 0.
    ASSERT_GT(full, 1000);

    // Lowered while it fades in: the fade must end at the new volume, not the old one.
    const int h = audio.PlaySound("Game/Sounds/Tone.wav", true, 1, 0.2f);
    audio.SetSoundVolume(h, 0.25f);
    // Outlasts the 0.2 s fade-in, so only the final volume is measured.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    const int quarter = PeakOver(0.25);
    Mix_SetPostMix(nullptr, nullptr);
    // With full at 16383 the target is 4095, give or take 1638; a fade ending at the old volume
    // would read about 16383 and fail.
    EXPECT_NEAR(quarter, full / 4, full / 10);
}

TEST_F(AudioTest, MissingOrEscapingFilesWarnOnceAndReturnZero) {
    ASSERT_TRUE(audio.Init(true));
    EXPECT_EQ(audio.PlaySound("Game/Sounds/Nope.wav", false, 1), 0);
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("Game/Sounds/Nope.wav"), std::string::npos) << warnings()[0];
    EXPECT_EQ(audio.PlaySound("Game/Sounds/Nope.wav", false, 1), 0);
    EXPECT_EQ(warnings().size(), 1u);  // once per asset, not once per shot

    // A path that climbs out of the asset root is refused with a warning of its own.
    EXPECT_EQ(audio.PlaySound("../outside.wav", false, 1), 0);
    EXPECT_EQ(warnings().size(), 2u);

    // Not a sound at all.
    std::ofstream(*s_Root / "Game/Sounds/Text.wav") << "hello";
    // The file exists but has no WAV header, so this is a loading failure and is worded as one.
    EXPECT_EQ(audio.PlaySound("Game/Sounds/Text.wav", false, 1), 0);
    ASSERT_EQ(warnings().size(), 3u);
    EXPECT_NE(warnings()[2].find("could not be loaded"), std::string::npos) << warnings()[2];

    EXPECT_FALSE(audio.PlayMusic("Game/Music/Nope.mp3", true, 1, 1));
    EXPECT_EQ(warnings().size(), 4u);
    std::ofstream(*s_Root / "Game/Music/Text.mp3") << "hello";
    EXPECT_FALSE(audio.PlayMusic("Game/Music/Text.mp3", true, 1, 1));
    EXPECT_EQ(warnings().size(), 5u);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(AudioTest, SoundsStartedWhilePausedWaitForResume) {
    ASSERT_TRUE(audio.Init(true));
    audio.PauseAll();
    const int h = audio.PlaySound("Game/Sounds/Beep.wav", false, 1);  // 0.3 s long
    ASSERT_GT(h, 0);
    // More than twice the clip's length: had it been running, it would have ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_TRUE(audio.IsPlaying(h));
    audio.ResumeAll();
    EXPECT_TRUE(WaitFor([&] { return !audio.IsPlaying(h); }, 3.0));
}

TEST_F(AudioTest, MusicPlaysFadesAndRestartsWithItsOwnFade) {
    ASSERT_TRUE(audio.Init(true));
    ASSERT_TRUE(audio.PlayMusic("Game/Music/Theme.wav", true, 0.5f, 0.2f));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMusicVolume(0.3f);
    audio.StopMusic(0.2f);
    EXPECT_TRUE(WaitFor([&] { return !audio.IsMusicPlaying(); }, 3.0));

    // The same stream restarted during its fade-out fades in again from silence.
    ASSERT_TRUE(audio.PlayMusic("Game/Music/Theme.wav", true, 1, 0));
    // A fade-out this long is certain to be still under way when the music is started again.
    audio.StopMusic(5);
    ASSERT_TRUE(audio.PlayMusic("Game/Music/Theme.wav", true, 1, 1));
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Asked of the mixer directly, because IsMusicPlaying is true for either direction of fade.
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    // Stopping during the fade-in turns it round instead of leaving it playing.
    audio.StopMusic(0.2f);
    EXPECT_TRUE(WaitFor([&] { return !audio.IsMusicPlaying(); }, 3.0));

    // Not looping: it ends by itself.
    ASSERT_TRUE(audio.PlayMusic("Game/Music/Theme.wav", false, 1, 0));
    EXPECT_TRUE(WaitFor([&] { return !audio.IsMusicPlaying(); }, 4.0));
    audio.StopMusic(1);  // nothing playing: nothing happens
    EXPECT_TRUE(warnings().empty());
}

TEST_F(AudioTest, EveryCallIsHarmlessWithoutADevice) {
    // Never initialised: the state a failed device leaves behind.
    const int h = audio.PlaySound("Game/Sounds/Beep.wav", true, 1, 1);
    // Still a positive handle: 0 stands for a clip that could not be played, not for a silent
    // machine.
    EXPECT_GT(h, 0);
    EXPECT_FALSE(audio.IsPlaying(h));
    audio.SetSoundVolume(h, 0.5f);
    audio.StopSound(h, 1);
    audio.PauseAll();
    audio.ResumeAll();
    EXPECT_TRUE(audio.PlayMusic("Game/Music/Theme.wav", true, 1, 1));
    EXPECT_FALSE(audio.IsMusicPlaying());
    audio.SetMusicVolume(1);
    audio.StopMusic(1);
    EXPECT_EQ(audio.DriverName(), "");
}

}  // namespace
}  // namespace tw::test
