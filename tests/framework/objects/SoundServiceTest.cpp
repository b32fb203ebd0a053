/*
 * Runs the sound service frame by frame and checks what it asks of a mixer, whose part is played
 * by a recording backend. A test adds a group, queues sounds and calls Frame; the service then
 * looks for an agent in the group and starts the sound, and success or failure comes back through
 * the event pool into two lists. Serial ids name requests to the service and handles name voices
 * in the backend, so the checks look at both sides. The last test uses the engine's own audio
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "ObjectsTestUtil.h"
#include "engine/Audio.h"
#include "framework/SoundService.h"

namespace tw::fwotest {
namespace {

using fw::PlaySoundParams;
using fw::SoundService;
using fw::UserData;

// Records what the service asks of the mixer; sounds play until stopped or ended by the test.
class FakeBackend : public fw::SoundBackend {
public:
    // One started sound. PlaySound fills the first four fields in this order and leaves the rest
    // at their defaults, so a stopFade of -1 means no stop was asked for, which differs from a
    // stop with fade 0.
    struct Voice {
        std::string asset;
        bool loop = false;
        float volume = 0;
        float fadeIn = 0;
        bool playing = true;
        float stopFade = -1;
    };
    std::map<int, Voice> voices;
    Voice music;
    bool musicPlaying = false;
    float musicStopFade = -1;
    int musicStarts = 0;
    bool refuse = false;  // the mixer cannot start anything
    // Handles count from 1, as 0 is the answer for a refused start and for HandleOf when nothing
    // matches.
    int next = 1;

    int PlaySound(const std::string& a, bool loop, float volume, float fadeIn) override {
        if (refuse) return 0;
        voices[next] = Voice{a, loop, volume, fadeIn};
        return next++;
    }
    void StopSound(int h, float fade) override {
        // A stopped voice stays in the map so that tests can read its last state. A second stop
        // changes nothing, so stopFade keeps the first value.
        auto it = voices.find(h);
        if (it == voices.end() || !it->second.playing) return;
        it->second.playing = false;
        it->second.stopFade = fade;
    }
    bool IsPlaying(int h) const override {
        auto it = voices.find(h);
        return it != voices.end() && it->second.playing;
    }
    void SetSoundVolume(int h, float v) override {
        // The check comes first because voices[h] would add a voice for an unknown handle.
        if (IsPlaying(h)) voices[h].volume = v;
    }
    bool PlayMusic(const std::string& a, bool loop, float volume, float fadeIn) override {
        if (refuse) return false;
        music = Voice{a, loop, volume, fadeIn};
        musicPlaying = true;
        ++musicStarts;
        return true;
    }
    void StopMusic(float fade) override {
        musicStopFade = fade;
        musicPlaying = false;
    }
    void SetMusicVolume(float v) override { music.volume = v; }
    bool IsMusicPlaying() const override { return musicPlaying; }

    // The handle a sound of that asset got last.
    int HandleOf(const std::string& asset) const {
        // The map runs in ascending key order and handles only grow, so the last match is the
        // newest voice; 0 means no voice in the map has that asset.
        int h = 0;
        for (auto& [k, v] : voices)
            if (v.asset == asset) h = k;
        return h;
    }
};

class SoundServiceTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        for (const char* n : {"a", "b", "c", "d"}) Write(std::string("Game/Sounds/") + n + ".wav", "RIFF");
        Write("Game/Music/m1.mp3", "ID3");
        Write("Game/Music/m2.mp3", "ID3");
        sound.Init(&backend, &events);
        events.Subscribe<fw::PlaySoundSuccessEventArgs>(
            [this](const fw::EventSender&, const fw::PlaySoundSuccessEventArgs& e) {
                played.push_back({e.SerialId, e.UserData.As<int>() ? *e.UserData.As<int>() : -1});
            });
        events.Subscribe<fw::PlaySoundFailureEventArgs>(
            [this](const fw::EventSender&, const fw::PlaySoundFailureEventArgs& e) {
                failures.push_back({e.SerialId, e.ErrorMessage});
            });
    }
    void ShutdownManagers() override { sound.Shutdown(); }
    // Events go out before the service runs, so a report raised in this sound.Update reaches the
    // lists in the next Frame. Tests that read played or failures therefore need a second Frame
    // after the one that starts the sound.
    void Frame() {
        events.Update();
        sound.Update(kDt, kDt);
    }
    int Play(const std::string& name, const std::string& group, int priority = 0, float volumeInGroup = 1,
             bool mute = false, int data = 0) {
        PlaySoundParams p;
        p.Priority = priority;
        p.VolumeInSoundGroup = volumeInGroup;
        p.MuteInSoundGroup = mute;
        return sound.PlaySound("Game/Sounds/" + name + ".wav", group, 30, p, data);
    }
    // Use it only for an asset that has been started. Otherwise HandleOf gives 0 and the lookup
    // adds a blank voice under that key, which would upset tests that count voices.
    FakeBackend::Voice& VoiceOf(const std::string& name) {
        return backend.voices[backend.HandleOf("Game/Sounds/" + name + ".wav")];
    }

    FakeBackend backend;
    SoundService sound;
    std::vector<std::pair<int, int>> played;
    std::vector<std::pair<int, std::string>> failures;
};

TEST_F(SoundServiceTest, AppliedVolumeIsGroupVolumeTimesVolumeInGroupOrZeroWhenMuted) {
    struct Case {
        float groupVolume;
        bool groupMute;
        float volumeInGroup;
        bool muteInGroup;
        float expected;
    };
    // Either factor counts as 1 at most: a group at 0.5 with 2.0 in the group gives 0.5, not 1.0,
    // and a group at 1.5 with 0.6 gives 0.6, not 0.9. Below that it is the plain product, 0.5 *
    // 0.5 = 0.25.
    const Case cases[] = {
        {1.0f, false, 1.0f, false, 1.0f}, {0.5f, false, 0.5f, false, 0.25f}, {0.8f, true, 1.0f, false, 0.0f},
        {1.0f, false, 0.7f, true, 0.0f},  {0.5f, false, 2.0f, false, 0.5f},  {1.5f, false, 0.6f, false, 0.6f},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        const std::string group = "G" + std::to_string(i++);
        ASSERT_TRUE(sound.AddSoundGroup(group, 1, false, c.groupMute, c.groupVolume));
        // Leaves only this case's voice for begin() to find; next is not reset, so handles do not
        // repeat.
        backend.voices.clear();
        Play("a", group, 0, c.volumeInGroup, c.muteInGroup);
        Frame();
        ASSERT_EQ(backend.voices.size(), 1u);
        EXPECT_FLOAT_EQ(backend.voices.begin()->second.volume, c.expected);
    }
}

TEST_F(SoundServiceTest, GroupMuteAndVolumeReachSoundsAlreadyPlaying) {
    sound.AddSoundGroup("Sound", 4, false, false, 1.0f);
    sound.AddSoundGroup("Music", 1, true, false, 1.0f);
    Play("a", "Sound", 0, 0.5f);
    Play("b", "Sound", 0, 1.0f);
    PlaySoundParams m;
    m.Loop = true;
    m.VolumeInSoundGroup = 0.5f;
    sound.PlaySound("Game/Music/m1.mp3", "Music", 20, m);
    Frame();
    fw::SoundGroup* g = sound.GetSoundGroup("Sound");
    g->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(VoiceOf("a").volume, 0.2f);
    EXPECT_FLOAT_EQ(VoiceOf("b").volume, 0.4f);
    g->SetMute(true);
    EXPECT_TRUE(g->Mute());
    EXPECT_FLOAT_EQ(VoiceOf("a").volume, 0.0f);
    EXPECT_FLOAT_EQ(VoiceOf("b").volume, 0.0f);
    // Unmuting must bring back both volumes from what the group and the sounds still hold, not
    // from the 0 sent to the backend.
    g->SetMute(false);
    EXPECT_FLOAT_EQ(VoiceOf("a").volume, 0.2f);
    EXPECT_FLOAT_EQ(VoiceOf("b").volume, 0.4f);
    // A broken volume (NaN) keeps the one the group had.
    g->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(g->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(VoiceOf("b").volume, 0.4f);

    fw::SoundGroup* music = sound.GetSoundGroup("Music");
    music->SetVolume(0.6f);
    // Music gets its volume through SetMusicVolume instead of a voice handle, as the same product:
    // 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(backend.music.volume, 0.3f);
    music->SetMute(true);
    EXPECT_FLOAT_EQ(backend.music.volume, 0.0f);
}

TEST_F(SoundServiceTest, AFullGroupReplacesItsLowestPriorityOrRefuses) {
    struct Case {
        int first, second, incoming;
        bool avoidSamePriority;
        int replaced;  // 0 or 1: which earlier sound gives way; -1: the new one fails
    };
    // Both agents are busy when the third sound comes. With 1, 2 against 3 the sound at 1 gives
    // way. In a tie such as 1, 1 against 1 the older one goes, unless avoidSamePriority is set,
    // and then the new one fails. A newcomer below both, 2, 2 against 1, fails even without that
    // flag.
    const Case cases[] = {
        {1, 2, 3, false, 0},  {2, 1, 3, false, 1}, {1, 1, 1, false, 0}, {1, 1, 1, true, -1},
        {2, 2, 1, false, -1}, {1, 2, 1, true, -1}, {1, 2, 1, false, 0}, {3, 1, 2, true, 1},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        const std::string group = "G" + std::to_string(i++);
        sound.AddSoundGroup(group, 2, c.avoidSamePriority, false, 1.0f);
        backend.voices.clear();
        failures.clear();
        const int s1 = Play("a", group, c.first);
        Frame();
        const int s2 = Play("b", group, c.second);
        Frame();
        const int s3 = Play("c", group, c.incoming);
        Frame();
        Frame();
        const int earlier[2] = {s1, s2};
        const char* names[2] = {"a", "b"};
        if (c.replaced < 0) {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0].first, s3);
            EXPECT_FALSE(sound.IsPlayingSound(s3));
            EXPECT_TRUE(sound.IsPlayingSound(s1));
            EXPECT_TRUE(sound.IsPlayingSound(s2));
            EXPECT_EQ(backend.HandleOf("Game/Sounds/c.wav"), 0);
        } else {
            EXPECT_TRUE(failures.empty());
            EXPECT_TRUE(sound.IsPlayingSound(s3));
            EXPECT_FALSE(sound.IsPlayingSound(earlier[c.replaced]));
            EXPECT_TRUE(sound.IsPlayingSound(earlier[1 - c.replaced]));
            EXPECT_FALSE(VoiceOf(names[c.replaced]).playing);
            EXPECT_FLOAT_EQ(VoiceOf(names[c.replaced]).stopFade, 0.0f);
        }
        EXPECT_EQ(sound.GetSoundGroup(group)->PlayingCount(), 2);
    }
}

TEST_F(SoundServiceTest, AnEndedSoundFreesItsAgent) {
    sound.AddSoundGroup("Sound", 1, true, false, 1.0f);
    const int a = Play("a", "Sound", 5);
    Frame();
    // The backend ends the sound without telling the service, which has to find out by asking.
    // Sound a has priority 5 against 1, so b could not have pushed it out and gets the agent only
    // because it is free.
    VoiceOf("a").playing = false;  // ran to its end
    const int b = Play("b", "Sound", 1);
    Frame();
    EXPECT_FALSE(sound.IsPlayingSound(a));
    EXPECT_TRUE(sound.IsPlayingSound(b));
}

TEST_F(SoundServiceTest, StopBySerialIdFadesOutAndNeverTouchesALaterSound) {
    sound.AddSoundGroup("Sound", 1, false, false, 1.0f);
    const int a = Play("a", "Sound", 1);
    Frame();
    EXPECT_TRUE(sound.StopSound(a, 0.5f));
    EXPECT_FLOAT_EQ(VoiceOf("a").stopFade, 0.5f);
    EXPECT_FALSE(sound.IsPlayingSound(a));
    EXPECT_FALSE(sound.StopSound(a));

    const int b = Play("b", "Sound", 1);
    Frame();
    const int c = Play("c", "Sound", 2);  // takes b's agent
    Frame();
    // The agent that played b now plays c. The old serial id must not reach it, so the call
    // reports false and c goes on.
    EXPECT_FALSE(sound.StopSound(b));
    EXPECT_TRUE(sound.IsPlayingSound(c));

    // A sound still queued is cancelled: nothing plays, nothing is reported.
    events.Update();
    // The Update above delivers the report for c, which is dropped here so that the later check on
    // played speaks for d alone.
    played.clear();
    // Priority 9 would beat c at 2 in a group of one agent, so c still playing afterwards shows
    // that the cancelled request never took an agent.
    const int d = Play("d", "Sound", 9);
    EXPECT_TRUE(sound.IsLoadingSound(d));
    EXPECT_TRUE(sound.StopSound(d));
    EXPECT_FALSE(sound.IsLoadingSound(d));
    Frame();
    Frame();
    EXPECT_EQ(backend.HandleOf("Game/Sounds/d.wav"), 0);
    EXPECT_TRUE(sound.IsPlayingSound(c));
    EXPECT_TRUE(played.empty());

    sound.StopAllLoadedSounds(0.25f);
    EXPECT_FALSE(sound.IsPlayingSound(c));
    EXPECT_FLOAT_EQ(VoiceOf("c").stopFade, 0.25f);
}

TEST_F(SoundServiceTest, PlayIsReportedAndFailuresSayWhy) {
    sound.AddSoundGroup("Sound", 2, false, false, 1.0f);
    const int ok = Play("a", "Sound", 0, 1, false, 42);
    EXPECT_TRUE(sound.IsLoadingSound(ok));
    EXPECT_TRUE(backend.voices.empty());  // started by the next Update
    Frame();
    Frame();
    EXPECT_EQ(played, (std::vector<std::pair<int, int>>{{ok, 42}}));

    // Both calls still queue a request with its own serial id; the reason for the failure comes
    // later, in the event.
    const int missing = sound.PlaySound("Game/Sounds/none.wav", "Sound");
    const int escaping = sound.PlaySound("../outside.wav", "Sound");
    Frame();
    backend.refuse = true;
    const int refused = Play("b", "Sound");
    Frame();
    Frame();
    ASSERT_EQ(failures.size(), 3u);
    EXPECT_EQ(failures[0].first, missing);
    EXPECT_NE(failures[0].second.find("Game/Sounds/none.wav"), std::string::npos) << failures[0].second;
    EXPECT_EQ(failures[1].first, escaping);
    EXPECT_NE(failures[1].second.find("leave the asset root"), std::string::npos) << failures[1].second;
    EXPECT_EQ(failures[2].first, refused);
    EXPECT_NE(failures[2].second.find("could not be played"), std::string::npos) << failures[2].second;
    EXPECT_EQ(backend.voices.size(), 1u);

    LogCapture logs;
    EXPECT_EQ(Play("a", "Nowhere"), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Sound group 'Nowhere' is not exist"));
    EXPECT_FALSE(sound.AddSoundGroup("Sound", 1, false, false, 1));
    // A group is refused if its name is taken, as in the line before, or if it would have no
    // agents.
    EXPECT_FALSE(sound.AddSoundGroup("Empty", 0, false, false, 1));
}

TEST_F(SoundServiceTest, MusicPlaysOnTheStreamAndAStoppedTuneMakesRoom) {
    LogCapture logs;
    sound.AddSoundGroup("Music", 2, true, false, 1.0f);
    // There is a single music stream, so a second agent would have nothing to play on.
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "gets 1 agent, not 2"));
    EXPECT_EQ(sound.GetSoundGroup("Music")->AgentCount(), 1);
    PlaySoundParams p;
    p.Priority = 64;
    p.Loop = true;
    p.FadeInSeconds = 1;
    const int m1 = sound.PlaySound("Game/Music/m1.mp3", "Music", 20, p);
    Frame();
    EXPECT_EQ(backend.music.asset, "Game/Music/m1.mp3");
    EXPECT_TRUE(backend.music.loop);
    EXPECT_FLOAT_EQ(backend.music.fadeIn, 1.0f);
    EXPECT_TRUE(backend.voices.empty());

    // Same priority and the group avoids replacing it: refused while it plays...
    const int refused = sound.PlaySound("Game/Music/m2.mp3", "Music", 20, p);
    Frame();
    Frame();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, refused);
    // ...but once it is asked to stop it no longer holds the stream, even while fading out.
    EXPECT_TRUE(sound.StopSound(m1, 1.0f));
    EXPECT_FLOAT_EQ(backend.musicStopFade, 1.0f);
    // StopMusic in the fake clears this flag, so it is set again to look like a tune in its fade.
    // The service must go by its own stop request and not by IsMusicPlaying, or m2 would be
    // refused at equal priority.
    backend.musicPlaying = true;  // still fading
    const int m2 = sound.PlaySound("Game/Music/m2.mp3", "Music", 20, p);
    Frame();
    EXPECT_TRUE(sound.IsPlayingSound(m2));
    EXPECT_EQ(backend.music.asset, "Game/Music/m2.mp3");
    EXPECT_EQ(backend.musicStarts, 2);
}

// The engine's mixer behind the service, on SDL's dummy driver.
TEST_F(SoundServiceTest, PlaysAndStopsOnTheEnginesAudio) {
    // 0.5 s of a 440 Hz tone, 16-bit mono PCM.
    const int rate = 22050, samples = rate / 2;
    std::string wav;
    // WAV numbers are little-endian, so the lowest byte goes first whatever the host's order:
    // 22050, or 0x5622, is written 22 56 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int k = 0; k < 4; ++k) wav.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<char>(v & 0xff));
        wav.push_back(static_cast<char>(v >> 8));
    };
    wav += "RIFF";
    // The RIFF size counts all that follows it: 36 header bytes plus 11025 samples of 2 bytes,
    // 22086 in all.
    u32(36 + samples * 2);
    wav += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    wav += "data";
    u32(samples * 2);
    // A peak of 8000 fits in 16 signed bits. The cast to signed comes first because turning a
    // negative double straight into an unsigned type is not defined.
    for (int k = 0; k < samples; ++k)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * k / rate))));
    Write("Game/Sounds/tone.wav", wav);

    Audio audio;
    if (!audio.Init(true)) GTEST_SKIP() << "no audio device, not even the dummy driver";
    // This second service shares the fixture's event pool, so its reports land in played too.
    // Declared after audio, it is destroyed before it.
    SoundService real;
    real.Init(audio, &events);
    real.AddSoundGroup("Sound", 2, false, false, 0.5f);
    PlaySoundParams p;
    // The tone lasts half a second; looping keeps it from ending before the checks below.
    p.Loop = true;
    const int id = real.PlaySound("Game/Sounds/tone.wav", "Sound", 30, p, 1);
    events.Update();
    real.Update(kDt, kDt);
    events.Update();
    EXPECT_EQ(played, (std::vector<std::pair<int, int>>{{id, 1}}));
    EXPECT_TRUE(real.IsPlayingSound(id));
    real.GetSoundGroup("Sound")->SetMute(true);
    EXPECT_TRUE(real.StopSound(id));
    EXPECT_FALSE(real.IsPlayingSound(id));
    real.Shutdown();
    audio.Shutdown();
}

}  // namespace
}  // namespace tw::fwotest
