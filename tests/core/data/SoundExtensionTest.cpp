// Sounds by row, and the mute and volume of the sound groups remembered in the settings store.
#include <gtest/gtest.h>

#include "core/DataTables/DRSound.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/DataTableService.h"
#include "framework/SettingService.h"
#include "framework/SoundService.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "support/AssetRoots.h"
#include "support/LogCapture.h"

namespace tw::game::test {

namespace {

// Records the sounds started instead of playing them and ignores the other requests. IsPlaying
// stays true, so a sound does not end by itself during a test.
struct Backend final : fw::SoundBackend {
    struct Played {
        std::string asset;
        bool loop;
        float volume;
    };
    std::vector<Played> played;
    int PlaySound(const std::string& a, bool loop, float volume, float) override {
        played.push_back({a, loop, volume});
        return static_cast<int>(played.size());
    }
    void StopSound(int, float) override {}
    bool IsPlaying(int) const override { return true; }
    void SetSoundVolume(int, float) override {}
    bool PlayMusic(const std::string&, bool, float, float) override { return true; }
    void StopMusic(float) override {}
    void SetMusicVolume(float) override {}
    bool IsMusicPlaying() const override { return true; }
};

// Joins a real sound service, data tables and a settings store on disk through the static
// GameEntry pointers and the table binding, which the extension methods work on.
class Sounds : public ::testing::Test {
protected:
    void SetUp() override {
        // The contents do not matter, because the backend only notes the path.
        for (const char* clip : {"ButtonTap", "GotCoin"})
            m_Assets.Write("Game/Sounds/" + std::string(clip) + ".mp3", "x");

        // The store must be open before its settings are handed to the setting service.
        ASSERT_TRUE(storage.Open((m_Assets.root() / "save.db").string()));
        settings.Init(&storage.Settings());
        sound.Init(&backend, nullptr);
        // Both groups start unmuted at volume 1; the last test checks that they are still so after
        // the refused calls.
        sound.AddSoundGroup("Music", 1, false, false, 1.0f);
        sound.AddSoundGroup("Sound", 8, false, false, 1.0f);
        std::string err;
        // Id 5 is in the second row, so a lookup that simply took the first row would show up as
        // the wrong clip.
        ASSERT_TRUE(tables.CreateDataTableFromText<DRSound>(
            "",
            "#\tId\tNote\tAssetName\tPriority\tLoop\tVolume\tSpatialBlend\tMaxDistance\n"
            "\t2\t\tGotCoin\t160\tFalse\t0.6\t0\t100\n"
            "\t5\t\tButtonTap\t200\tTrue\t0.8\t0.5\t40\n",
            "Sound.txt", err))
            << err;
        GameEntry::Unbind();
        GameEntry::Sound = &sound;
        GameEntry::Setting = &settings;
        DataTableExtension::Bind(&tables);
    }
    // The global pointers are cleared first, so that they do not lead to services that are
    // shutting down. The storage is closed by hand because m_Assets, declared last, is destroyed
    // before it.
    void TearDown() override {
        DataTableExtension::Bind(nullptr);
        GameEntry::Unbind();
        sound.Shutdown();
        storage.Close();
    }
    // What a fresh start would read.
    fw::SettingService Reopened(Storage& other) {
        // Pending writes must reach the file before a second storage opens it. The returned
        // service works on other, so the caller has to keep that open while it reads.
        storage.CommitNow();
        EXPECT_TRUE(other.Open((m_Assets.root() / "save.db").string()));
        fw::SettingService s;
        s.Init(&other.Settings());
        return s;
    }

    Backend backend;
    fw::SoundService sound;
    fw::DataTableService tables;
    Storage storage;
    fw::SettingService settings;
    tw::test::LogCapture log;

private:
    tw::test::ScratchAssets m_Assets;
};

}  // namespace

TEST_F(Sounds, PlaySoundUsesTheRowsClipPriorityLoopVolumeAndBlend) {
    // At a group volume of 1 the product would equal the row's 0.8 and a missing factor would go
    // unnoticed; with 0.5 the result is 0.4.
    sound.GetSoundGroup("Sound")->SetVolume(0.5f);
    std::optional<int> id = SoundExtension::PlaySound(5);
    ASSERT_TRUE(id.has_value());
    sound.Update(0.033f, 0.033f);
    ASSERT_EQ(backend.played.size(), 1u);
    EXPECT_EQ(backend.played[0].asset, "Game/Sounds/ButtonTap.mp3");
    EXPECT_TRUE(backend.played[0].loop);
    EXPECT_FLOAT_EQ(backend.played[0].volume, 0.5f * 0.8f);  // group volume x the row's volume

    const fw::SoundAgent* agent = nullptr;
    for (const auto& a : sound.GetSoundGroup("Sound")->Agents())
        if (a.SerialId == *id) agent = &a;
    ASSERT_NE(agent, nullptr) << "the sound plays in group Sound";
    EXPECT_EQ(agent->Params.Priority, 200);
    EXPECT_FLOAT_EQ(agent->Params.VolumeInSoundGroup, 0.8f);
    EXPECT_FLOAT_EQ(agent->Params.SpatialBlend, 0.5f);
    EXPECT_FLOAT_EQ(agent->Params.MaxDistance, fw::PlaySoundParams{}.MaxDistance);  // the row's 40 is not applied
    EXPECT_TRUE(log.Warnings().empty()) << ::testing::PrintToString(log.Warnings());
}

TEST_F(Sounds, AnIdWithoutARowWarnsAndPlaysNothing) {
    EXPECT_EQ(SoundExtension::PlaySound(99), std::nullopt);
    // The update gives a queued sound the chance to start, so an empty list really means that
    // nothing was requested.
    sound.Update(0.033f, 0.033f);
    EXPECT_TRUE(backend.played.empty());
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Can not load sound '99' from data table."});
}

TEST_F(Sounds, MuteAndVolumeSetTheGroupAndAreRememberedForTheNextStart) {
    SoundExtension::Mute("Sound", true);
    SoundExtension::SetVolume("Music", 0.4f);
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    EXPECT_FALSE(SoundExtension::IsMuted("Music"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Music"), 0.4f);
    EXPECT_TRUE(sound.GetSoundGroup("Sound")->Mute());
    // Stored under the keys the launch reads, and saved: a fresh start sees them.
    Storage other;
    fw::SettingService next = Reopened(other);
    // The defaults passed here and on the next line differ from what was set, so a missing key
    // fails the check.
    EXPECT_TRUE(next.GetBool("Setting.SoundMuted", false));
    EXPECT_FLOAT_EQ(next.GetFloat("Setting.MusicVolume", 1.0f), 0.4f);
    // Only the property that was set gets a key: Music had its volume changed but was not muted.
    EXPECT_FALSE(next.HasSetting("Setting.MusicMuted"));
    other.Close();

    // A volume outside 0..1 is stored as the group holds it, so the next start applies the same.
    SoundExtension::SetVolume("Sound", 1.7f);
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Sound"), 1.0f);
    // 1.7 is cut to 1.0 before it is stored; the default of 0 shows that the value came from the
    // store.
    EXPECT_FLOAT_EQ(settings.GetFloat("Setting.SoundVolume", 0.0f), 1.0f);
    EXPECT_TRUE(log.Warnings().empty()) << ::testing::PrintToString(log.Warnings());
}

TEST_F(Sounds, TogglingTwiceRestoresTheFirstStateAndStoresBothTimes) {
    std::vector<bool> stored;
    for (int i = 0; i < 2; ++i) {
        bool muted = SoundExtension::IsMuted("Sound");
        SoundExtension::Mute("Sound", !muted);
        // The old state is the default, so a write that did not happen would read back as the old
        // state: {false, true} instead of {true, false}.
        stored.push_back(settings.GetBool("Setting.SoundMuted", muted));
    }
    EXPECT_EQ(stored, (std::vector<bool>{true, false}));
    EXPECT_FALSE(SoundExtension::IsMuted("Sound"));
    // Unmuting stores false and does not remove the key.
    EXPECT_TRUE(settings.HasSetting("Setting.SoundMuted"));
}

TEST_F(Sounds, AnEmptyOrUnknownGroupWarnsReadsMutedAndSilentAndChangesNothing) {
    struct Case {
        std::string group;
        std::string warning;
    };
    for (const Case& c : {Case{"", "Sound group is invalid."}, Case{"Voice", "Sound group 'Voice' is invalid."}}) {
        log.Clear();
        EXPECT_TRUE(SoundExtension::IsMuted(c.group));
        EXPECT_FLOAT_EQ(SoundExtension::GetVolume(c.group), 0.0f);
        SoundExtension::Mute(c.group, true);
        SoundExtension::SetVolume(c.group, 0.2f);
        // Two reads and two writes give four warnings, one for each call.
        EXPECT_EQ(log.Warnings(), std::vector<std::string>(4, c.warning)) << c.group;
    }
    EXPECT_TRUE(settings.GetAllSettingNames().empty()) << ::testing::PrintToString(settings.GetAllSettingNames());
    for (fw::SoundGroup* g : sound.GetAllSoundGroups()) {
        EXPECT_FALSE(g->Mute()) << g->Name();
        EXPECT_FLOAT_EQ(g->Volume(), 1.0f) << g->Name();
    }
    // Group names are exact: "sound" is not "Sound".
    log.Clear();
    SoundExtension::Mute("sound", true);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"Sound group 'sound' is invalid."});
}

}  // namespace tw::game::test
