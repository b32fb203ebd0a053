// The startup chain end to end: the real game booted in-process on the real asset root (or a
// changed copy of it), from the launcher through the splash and preload to the main procedure.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "framework/EntityManager.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "framework/ResourceService.h"
#include "framework/SettingService.h"
#include "mainscreen/GameForm.h"
#include "sea/GameBackground.h"
#include "startup/BuildDataComponent.h"
#include "core/Constant.h"
#include "core/GameEntry.h"
#include "startup/ProcedureChangeScene.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedureMenu.h"
#include "startup/ProcedurePreload.h"
#include "core/SoundExtension.h"
#include "startup/SplashSlider.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"
#include "support/Picture.h"

namespace tw::game::test {

using namespace tw::test;

namespace {

// Records every progress event and, once the splash is up, what its label shows after each one
// (subscribed after the slider, so its handler has run).
struct ProgressWatch {
    std::vector<float> values;
    std::vector<std::string> labels;
    std::vector<float> fills;
    // Valid only while the splash scene is loaded: ProcedureMain unloads it.
    SplashSlider* slider = nullptr;
    GameRun* run = nullptr;
    bool labelsHooked = false;

    void Attach(GameRun& r) {
        run = &r;
        r.services().Event->Subscribe<ProgressUpdateEvent>(
            [this](const fw::EventSender&, const ProgressUpdateEvent& e) { values.push_back(e.Value); });
        r.onFrame = [this] {
            if (labelsHooked) return;
            GameObject* splash = run->SceneObject("Splash");
            if (!splash) return;
            slider = splash->GetComponentInChildren<SplashSlider>();
            if (!slider) return;
            labelsHooked = true;
            run->services().Event->Subscribe<ProgressUpdateEvent>(
                [this](const fw::EventSender&, const ProgressUpdateEvent&) {
                    labels.push_back(slider->TxtValue ? slider->TxtValue->text() : "?");
                    fills.push_back(slider->ImgFill ? slider->ImgFill->fillAmount() : -1.0f);
                });
        };
    }
};

// The middle half of the bar's height, from `from` to `to` of its width.
PixelRect BarPart(const PixelRect& bar, float from, float to) {
    const int x0 = bar.x + static_cast<int>(bar.w * from), x1 = bar.x + static_cast<int>(bar.w * to);
    return {x0, bar.y + bar.h / 4, x1 - x0, bar.h / 2};
}

}  // namespace

TEST(StartupChain, BootsThroughPreloadIntoMainAndStaysThere) {
    LogCapture log;
    GameRun run;
    ASSERT_TRUE(run.Boot());
    ProgressWatch progress;
    progress.Attach(run);

    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedureMain>(); }, 60)) << "never reached the main procedure";
    run.Run(90);
    EXPECT_TRUE(run.In<ProcedureMain>());

    // The registry is bound and the frame rate set.
    EXPECT_EQ(GameEntry::Procedure, run.services().Procedure);
    EXPECT_EQ(GameEntry::Scene, run.services().Resource);
    ASSERT_NE(GameEntry::BuildData, nullptr);
    ASSERT_NE(GameEntry::BuildData->BuildInfo(), nullptr);
    EXPECT_FALSE(GameEntry::BuildData->BuildInfo()->GameVersion.empty());
    EXPECT_EQ(run.engine().clock().FrameRate(), 30);
    // A first start speaks Simplified Chinese, with the default dictionary's splash texts.
    EXPECT_EQ(run.services().Localization->GetLanguage(), fw::Language::ChineseSimplified);
    EXPECT_TRUE(run.services().Localization->HasRawString("Splash_Loading"));

    // Twelve steps of 1/12 and the label after each.
    ASSERT_EQ(progress.values.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(progress.values[i], static_cast<float>(i + 1) / 12.0f) << i;
    const std::vector<std::string> labels = {"8.33%",  "16.67%", "25%", "33.33%", "41.67%", "50%",
                                             "58.33%", "66.67%", "75%", "83.33%", "91.67%", "100%"};
    EXPECT_EQ(progress.labels, labels);
    ASSERT_EQ(progress.fills.size(), 12u);
    EXPECT_FLOAT_EQ(progress.fills.front(), 1.0f / 12.0f);
    EXPECT_FLOAT_EQ(progress.fills.back(), 1.0f);
    EXPECT_EQ(Global::PreloadCount, 12);
    EXPECT_EQ(Global::TotalPreloadCount, 12);

    for (const char* table :
         {"Entity", "Music", "Scene", "Sound", "UIForm", "Param", "Cannon", "Upgrade", "Chapter", "Fish", "Tips"})
        EXPECT_EQ(log.CountMatching(LogLevel::Info, std::regex(std::string("Load data table '") + table +
                                                               R"(\d{2}:\d{2}:\d{2}' OK\.)")),
                  1)
            << table;
    EXPECT_EQ(log.CountMatching(LogLevel::Info, std::regex(R"(Load data table '.*' OK\.)")), 11);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Load config 'DefaultConfig' OK."), 1);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Load scene 'Game/Scenes/Splash.json' OK."), 1);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Load scene 'Game/Scenes/Main.json' OK."), 1);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Init quality settings complete."), 1);
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Init sound settings complete."), 1);

    // The main scene is current; the launcher stays outside the scene service's scenes.
    auto current = run.procedures().GetString(Constant::ProcedureData::CurrentSceneName);
    EXPECT_EQ(current.value_or(""), "Game/Scenes/Main.json");
    EXPECT_EQ(run.procedures().GetInt(Constant::ProcedureData::NextSceneId), 3);
    EXPECT_EQ(run.procedures().GetInt(Constant::ProcedureData::PreviousBackgroundMusicId), 1);
    EXPECT_TRUE(run.services().Resource->SceneIsLoaded("Game/Scenes/Main.json"));
    EXPECT_NE(run.SceneObject("Launcher"), nullptr);
    for (auto& name : run.services().Resource->GetLoadedSceneAssetNames()) EXPECT_NE(name, "Game/Scenes/Launcher.json");
}

// With a main form and a sea director template in place, the main procedure opens the form,
// shows the director and lets the splash go.
TEST(StartupChain, MainOpensTheGameFormThenShowsTheSeaAndUnloadsTheSplash) {
    CopiedAssets assets;
    if (!fs::exists(assets.root() / "Game/UI/UIForms/GameForm.json"))
        assets.Write("Game/UI/UIForms/GameForm.json",
                     R"({"name": "GameForm", "logic": "GameForm", "components": [{"type": "Canvas"}]})");
    if (!fs::exists(assets.root() / "Game/Entities/Background.json"))
        assets.Write("Game/Entities/Background.json", R"({"name": "Background"})");
    GameRun run(RunOptions().Assets(assets.Roots()));
    ASSERT_TRUE(run.Boot());
    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedureMain>(); }, 60));
    auto* main = run.procedures().CurrentProcedureAs<ProcedureMain>();
    ASSERT_TRUE(run.RunUntil([&] { return main->GameForm() != nullptr && main->BackgroundId().has_value(); }, 10));
    run.Run(5);

    EXPECT_TRUE(main->GameForm()->Available());
    fw::Entity* sea = run.services().Entity->GetEntity(*main->BackgroundId());
    ASSERT_NE(sea, nullptr);
    EXPECT_NE(dynamic_cast<GameBackground*>(sea->Logic()), nullptr);
    EXPECT_EQ(sea->Group()->Name(), "Background");
    EXPECT_EQ(sea->EntityAssetName(), "Game/Entities/Background.json");
    EXPECT_FALSE(run.services().Resource->SceneIsLoaded("Game/Scenes/Splash.json"));
    EXPECT_EQ(run.SceneObject("Splash"), nullptr);
    EXPECT_TRUE(run.services().Resource->SceneIsLoaded("Game/Scenes/Main.json"));
    EXPECT_TRUE(run.In<ProcedureMain>());
}

TEST(StartupChain, ABrokenTableStopsTheRunInPreloadAndTheSplashNamesFileAndLine) {
    CopiedAssets assets;
    // A bad integer in the id column of the third row of the sound table.
    std::string text = assets.Read("Game/DataTables/Sound.txt");
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    int badLine = 0, dataRows = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] == '#') continue;
        if (++dataRows == 3) {
            auto tab = lines[i].find('\t', 1);
            lines[i] = "\tx3" + lines[i].substr(tab);
            badLine = static_cast<int>(i) + 1;
            break;
        }
    }
    ASSERT_GT(badLine, 0);
    std::string broken;
    for (auto& l : lines) broken += l + "\n";
    assets.Write("Game/DataTables/Sound.txt", broken);

    LogCapture log;
    GameRun run(RunOptions().Assets(assets.Roots()));
    run.SeedSave(
        [](KeyValueStore&, KeyValueStore& settings) { settings.SetString(Constant::Setting::Language, "English"); });
    ASSERT_TRUE(run.Boot());
    ProgressWatch progress;
    progress.Attach(run);
    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedurePreload>(); }, 30));
    run.Run(60);

    EXPECT_TRUE(run.In<ProcedurePreload>());
    EXPECT_EQ(progress.values.size(), 11u);
    EXPECT_EQ(progress.labels.back(), "91.67%");
    auto* preload = run.procedures().CurrentProcedureAs<ProcedurePreload>();
    EXPECT_FALSE(preload->LoadedFlags().at("DataTable.Sound"));
    EXPECT_EQ(
        log.CountMatching(
            LogLevel::Error,
            std::regex(
                R"(Can not load data table 'Sound' from 'Game/DataTables/Sound\.txt' with error message '.+'\.)")),
        1);
    // Headless, nothing would ever leave the splash: the run ends as a failure that names the line.
    EXPECT_FALSE(run.Frame());
    EXPECT_EQ(log.CountMatching(LogLevel::Error, std::regex("The game cannot start: .*Game/DataTables/Sound\\.txt:" +
                                                            std::to_string(badLine) + ": column 1: .*--check-data.*")),
              1);

    ASSERT_NE(progress.slider, nullptr);
    ASSERT_NE(progress.slider->TxtError, nullptr);
    EXPECT_TRUE(progress.slider->TxtError->gameObject()->activeInHierarchy());
    const std::string shown = progress.slider->TxtError->text();
    EXPECT_NE(shown.find("Loading failed"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Game/DataTables/Sound.txt, line " + std::to_string(badLine)), std::string::npos) << shown;
    EXPECT_NE(shown.find("column 1"), std::string::npos) << shown;

    // What a player sees: the splash, its bar stopped short, the error over it.
    const auto shot = run.Screenshot("splash_error.png");
    ASSERT_TRUE(shot);
    ASSERT_NE(progress.slider->ImgFill, nullptr);
    const PixelRect bar = run.ScreenRectOf(*progress.slider->ImgFill->gameObject());
    const Rgb filled = shot->Average(BarPart(bar, 0.0f, 0.9f)), rest = shot->Average(BarPart(bar, 0.93f, 0.99f));
    EXPECT_GT(filled.Sum(), 400) << filled;
    EXPECT_LT(rest.Sum(), 200) << "the last twelfth is not loaded: " << rest;
    const PixelRect error = run.ScreenRectOf(*progress.slider->TxtError->gameObject());
    const Rgb ink = ToRgb(progress.slider->TxtError->color);
    EXPECT_GT(shot->ShareNear(error, ink, 40), 0.01) << "the error text is not drawn in " << error;
}

TEST(StartupChain, TheStoredLanguageAppliesAndAnUnknownOneFallsBackToTheDefault) {
    struct Case {
        const char* stored;
        fw::Language expected;
        const char* tagline;
    };
    for (const Case& c : {Case{"English", fw::Language::English, "Merge cannons. Rule the tide."},
                          Case{"ChineseTraditional", fw::Language::ChineseTraditional, "合成大砲，稱霸潮汐"},
                          Case{"Klingon", fw::Language::ChineseSimplified, "合成大炮，称霸潮汐"}}) {
        LogCapture log;
        GameRun run;
        run.SeedSave([&](KeyValueStore&, KeyValueStore& settings) {
            settings.SetString(Constant::Setting::Language, c.stored);
        });
        ASSERT_TRUE(run.Boot());
        ASSERT_TRUE(run.RunUntil([&] { return run.SceneObject("Splash") != nullptr; }, 30)) << c.stored;
        EXPECT_EQ(run.services().Localization->GetLanguage(), c.expected) << c.stored;
        GameObject* tagline = run.SceneObject("Splash")->Find("Canvas/Text_Tagline");
        ASSERT_NE(tagline, nullptr);
        EXPECT_EQ(tagline->GetComponent<Text>()->text(), c.tagline) << c.stored;
        bool unknown = c.expected == fw::Language::ChineseSimplified;
        EXPECT_EQ(log.CountMatching(LogLevel::Warning, std::regex("Language '.*' in the settings is unknown.*")),
                  unknown ? 1 : 0);
    }
}

TEST(StartupChain, MainSceneTwoLoopsBetweenMenuAndChangeScene) {
    CopiedAssets assets;
    assets.Write("Game/Configs/DefaultConfig.txt", "#\tName\tValue\n\tScene.Main\t2\n");
    LogCapture log;
    GameRun run(RunOptions().Assets(assets.Roots()));
    ASSERT_TRUE(run.Boot());
    ProgressWatch progress;
    progress.Attach(run);
    int menus = 0, changes = 0, mains = 0;
    fw::Procedure* last = nullptr;
    std::optional<int> music;
    auto prev = run.onFrame;
    run.onFrame = [&] {
        prev();
        fw::Procedure* cur = run.procedures().CurrentProcedure();
        if (cur != last) {
            menus += dynamic_cast<ProcedureMenu*>(cur) != nullptr;
            changes += dynamic_cast<ProcedureChangeScene*>(cur) != nullptr;
            mains += dynamic_cast<ProcedureMain*>(cur) != nullptr;
            last = cur;
        }
        if (menus == 1 && !music) music = SoundExtension::CurrentMusicSerialId();
    };
    run.Run(150);

    EXPECT_EQ(mains, 0);
    EXPECT_GE(menus, 20);
    EXPECT_GE(changes, menus);
    // The menu scene loads once; every later change finds it current and completes at once.
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Load scene 'Game/Scenes/Menu.json' OK."), 1);
    EXPECT_FALSE(run.services().Resource->SceneIsLoaded("Game/Scenes/Splash.json"));
    // The menu music started once and keeps playing through the loop.
    EXPECT_EQ(run.procedures().GetInt(Constant::ProcedureData::PreviousBackgroundMusicId), 2);
    EXPECT_TRUE(music.has_value());
    EXPECT_EQ(SoundExtension::CurrentMusicSerialId(), music);
    // The menu's own progress step changes nothing once preload has counted every item.
    EXPECT_EQ(progress.values.size(), 12u);
    EXPECT_EQ(Global::PreloadCount, 12);
}

TEST(StartupChain, SplashScreenshotDuringPreload) {
    GameRun run;
    ASSERT_TRUE(run.Boot());
    ProgressWatch progress;
    progress.Attach(run);
    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedurePreload>(); }, 30));
    ASSERT_NE(progress.slider, nullptr);
    ASSERT_NE(progress.slider->ImgFill, nullptr);
    const auto empty = run.Screenshot("splash_empty.png");
    ASSERT_TRUE(run.RunUntil([&] { return progress.labels.size() == 12; }, 10));
    const auto full = run.Screenshot("splash_full.png");
    ASSERT_TRUE(empty && full);
    ASSERT_EQ(full->width(), 1080);
    ASSERT_EQ(full->height(), 1920);

    // A sea gradient: light near the surface, deep at the bottom, blue throughout.
    const Rgb top = full->Average({500, 180, 80, 40}), deep = full->Average({20, 1860, 80, 40});
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(top.Sum(), 2 * deep.Sum());
    // No picture fell back to the magenta placeholder.
    EXPECT_EQ(full->ShareNear(full->Whole(), {255, 0, 255}, 15), 0.0);

    // The bar: before the first step only the dark well shows along it; at 100 % the fill covers
    // it from end to end.
    const PixelRect bar = run.ScreenRectOf(*progress.slider->ImgFill->gameObject());
    const Rgb well = empty->Average(BarPart(bar, 0.0f, 1.0f));
    EXPECT_LT(well.Sum(), 200) << well;
    for (float at = 0.0f; at < 1.0f; at += 0.1f) {
        SCOPED_TRACE("bar from " + std::to_string(at));
        EXPECT_TRUE(Near(empty->Average(BarPart(bar, at, at + 0.1f)), well, 12));
        const Rgb fill = full->Average(BarPart(bar, at, at + 0.1f));
        EXPECT_GT(Distance(fill, well), 100) << fill;
        EXPECT_GT(fill.Sum(), 400) << fill;
    }
}

}  // namespace tw::game::test
