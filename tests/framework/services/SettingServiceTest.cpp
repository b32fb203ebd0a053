/*
 * Checks that settings written through SettingService come back from the database file after it is
 * closed and opened again, and that a service without a store falls back to defaults. The first
 * test writes with one Storage and reads with a fresh one on the same path.
 */
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "framework/SettingService.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

class SettingServiceTest : public fwtest::AssetRootTest {
protected:
    std::string DbPath() const { return (root / "save.db").string(); }
};

TEST_F(SettingServiceTest, ValuesSurviveSaveAndReopen) {
    {
        Storage storage;
        ASSERT_TRUE(storage.Open(DbPath()));
        // Declared after storage so that it is destroyed first; Init gives it a pointer to the
        // settings inside storage.
        SettingService s;
        s.Init(&storage.Settings());
        s.SetString("Setting.Language", "English");
        s.SetBool("Setting.MusicMuted", true);
        s.SetFloat("Setting.MusicVolume", 0.3f);
        s.SetInt("Setting.QualityLevel", 2);
        s.SetInt("Setting.Gone", 1);
        s.RemoveSetting("Setting.Gone");
        s.Save();
        storage.Close();
    }
    Storage storage;
    ASSERT_TRUE(storage.Open(DbPath()));
    SettingService s;
    s.Init(&storage.Settings());
    EXPECT_EQ(s.GetString("Setting.Language"), "English");
    EXPECT_TRUE(s.GetBool("Setting.MusicMuted", false));
    EXPECT_FLOAT_EQ(s.GetFloat("Setting.MusicVolume", 1.0f), 0.3f);
    // The fallback differs from the stored value, so a lost setting would show as 5 instead of 2.
    EXPECT_EQ(s.GetInt("Setting.QualityLevel", 5), 2);
    EXPECT_FALSE(s.HasSetting("Setting.Gone"));
    EXPECT_EQ(s.GetInt("Setting.Gone", 9), 9);
    // The settings table is apart from the preference table.
    EXPECT_FALSE(storage.Prefs().HasKey("Setting.Language"));
    // Five names were set and one removed, which leaves 4.
    EXPECT_EQ(s.Count(), 4);
}

TEST(SettingServiceNoStore, DefaultsAndDroppedWritesWithWarning) {
    SettingService s;
    fwtest::LogCapture log;
    s.SetBool("Setting.SoundMuted", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "setting 'Setting.SoundMuted' is not kept"));
    // The dropped write leaves nothing behind: the fallback false comes back, not the true just
    // set.
    EXPECT_FALSE(s.GetBool("Setting.SoundMuted", false));
    EXPECT_FLOAT_EQ(s.GetFloat("Setting.SoundVolume", 1.0f), 1.0f);
    EXPECT_FALSE(s.HasSetting("Setting.SoundMuted"));
    s.Save();  // nothing to do, must not crash
}

}  // namespace
}  // namespace tw::fw
