// The real game: terms loaded at launch, stored settings applied through the package and the
// sound operations, and a language switch that every visible text follows at once.
#include <gtest/gtest.h>

#include "support/GameRun.h"
#include "support/LogCapture.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "framework/LocalizationService.h"
#include "framework/SettingService.h"
#include "framework/SoundService.h"
#include "core/Constant.h"
#include "startup/LocalizationManager.h"
#include "core/LocalizedTextExtensions.h"
#include "startup/ProcedureMain.h"

namespace tw::game::test {

using namespace tw::test;

TEST(LocalizationLaunch, StoredSoundSettingsApplyAndTheFirstStartStoresTheDefaults) {
    LogCapture log;
    {
        GameRun run;
        run.SeedSave([](KeyValueStore&, KeyValueStore& stored) {
            stored.SetBool(Constant::Setting::MusicMuted, true);
            stored.SetFloat(Constant::Setting::SoundVolume, 0.25f);
        });
        ASSERT_TRUE(run.Boot());
        fw::SettingService& settings = *run.services().Setting;
        ASSERT_TRUE(run.RunUntil([&] { return run.SceneObject("Splash") != nullptr; }, 30));
        fw::SoundService& sound = *run.services().Sound;
        EXPECT_TRUE(sound.GetSoundGroup("Music")->Mute());
        EXPECT_FLOAT_EQ(sound.GetSoundGroup("Music")->Volume(), 0.3f);  // the default when none is stored
        EXPECT_FALSE(sound.GetSoundGroup("Sound")->Mute());
        EXPECT_FLOAT_EQ(sound.GetSoundGroup("Sound")->Volume(), 0.25f);
        EXPECT_FLOAT_EQ(settings.GetFloat(Constant::Setting::MusicVolume, -1.0f), 0.3f);
        EXPECT_FALSE(settings.GetBool(Constant::Setting::SoundMuted, true));
    }
    EXPECT_EQ(log.CountMatching(LogLevel::Warning, std::regex("Sound group.*")), 0);
}

TEST(LocalizationLaunch, APickedLanguageRefreshesEveryVisibleTextAtOnce) {
    LogCapture log;
    GameRun run;
    ASSERT_TRUE(run.Boot());
    LocalizationManager* package = LocalizationManager::Current();
    ASSERT_NE(package, nullptr);
    EXPECT_GT(package->Terms().Count(), 100);
    EXPECT_EQ(log.CountMatching(LogLevel::Warning, std::regex(".*Terms\\.tsv:.*")), 0);

    ASSERT_TRUE(run.RunUntil([&] { return run.SceneObject("Splash") != nullptr; }, 30));
    // A first start speaks Simplified Chinese: a launch text from the default dictionary and a
    // term with a parameter placed on the splash screen.
    EXPECT_EQ(package->CurrentLanguageCode(), "zh");
    Text* tagline = run.SceneObject("Splash")->Find("Canvas/Text_Tagline")->GetComponent<Text>();
    ASSERT_NE(tagline, nullptr);
    EXPECT_EQ(tagline->text(), "合成大炮，称霸潮汐");
    auto toast = std::make_unique<GameObject>("TextTip");
    Text* tip = toast->AddComponent<Text>();
    run.SceneObject("Splash")->Find("Canvas")->AddChild(std::move(toast));
    LocalizedTextExtensions::SetTerm(tip, "Tips_CannonBuy");
    LocalizedTextExtensions::SetParameterValueInt(tip, 8);
    EXPECT_EQ(tip->text(), "获得一门8级大炮！");

    // What the settings screen does when a language is picked: switch by code, store the name.
    auto pick = [&](const char* code) {
        ASSERT_TRUE(package->SetCurrentLanguageCode(code));
        run.services().Setting->SetString(Constant::Setting::Language, package->CurrentLanguage());
    };
    pick("en");
    EXPECT_EQ(tip->text(), "You got a Lv.8 cannon!");
    EXPECT_EQ(tagline->text(), "Merge cannons. Rule the tide.");
    EXPECT_EQ(run.services().Localization->GetRawString("Splash_Loading"), "Loading...");
    EXPECT_EQ(log.CountMatching(LogLevel::Warning,
                                std::regex("Can not add raw string.*|Parse default dictionary failure\\.")),
              0);
    pick("zh-TW");
    EXPECT_EQ(tip->text(), "獲得一門8級大砲！");
    EXPECT_EQ(tagline->text(), "合成大砲，稱霸潮汐");

    // The game goes on into the main procedure in the language picked.
    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedureMain>(); }, 90));
    EXPECT_EQ(run.services().Localization->GetLanguage(), fw::Language::ChineseTraditional);
    EXPECT_EQ(run.services().Setting->GetString(Constant::Setting::Language), "ChineseTraditional");
}

TEST(LocalizationLaunch, TheGameStopsWithoutLeavingItsHookBehind) {
    {
        GameRun run;
        ASSERT_TRUE(run.Boot());
        ASSERT_NE(LocalizationManager::Current(), nullptr);
        EXPECT_TRUE(Text::HasLocalizeHook());
    }
    EXPECT_EQ(LocalizationManager::Current(), nullptr);
    EXPECT_FALSE(Text::HasLocalizeHook());
}

}  // namespace tw::game::test
