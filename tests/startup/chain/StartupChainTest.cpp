// The startup chain end to end: the real game booted in-process on the real asset root (or a
// changed copy of it), from the launcher through the splash and preload to the main procedure.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "engine/Image.h"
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
#include "StartupTestUtil.h"

namespace tw::game::test {

namespace {

struct RemoveOnExit {
    fs::path dir;
    ~RemoveOnExit() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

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
            run->services().Event->Subscribe<ProgressUpdateEvent>([this](const fw::EventSender&, const ProgressUpdateEvent&) {
                labels.push_back(slider->TxtValue ? slider->TxtValue->text() : "?");
                fills.push_back(slider->ImgFill ? slider->ImgFill->fillAmount() : -1.0f);
            });
        };
    }
};

// Reads back a saved screenshot.
bool LoadPng(const fs::path& file, int& w, int& h, std::vector<std::uint8_t>& rgba) {
    std::string bytes = ReadFile(file);
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    std::string err;
    return !data.empty() && DecodeImage(data, false, w, h, rgba, &err);
}

struct Px {
    int r, g, b;
};
Px At(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
    std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

}  // namespace

TEST(StartupChain, BootsThroughPreloadIntoMainAndStaysThere) {
    LogLines log;
    GameRun run(kAssets);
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
    EXPECT_EQ(run.runner->engine().clock().FrameRate(), 30);
    // A first start speaks Simplified Chinese, with the default dictionary's splash texts.
    EXPECT_EQ(run.services().Localization->GetLanguage(), fw::Language::ChineseSimplified);
    EXPECT_TRUE(run.services().Localization->HasRawString("Splash_Loading"));

    // Twelve steps of 1/12 and the label after each.
    ASSERT_EQ(progress.values.size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(progress.values[i], static_cast<float>(i + 1) / 12.0f) << i;
    const std::vector<std::string> labels = {"8.33%", "16.67%", "25%",    "33.33%", "41.67%", "50%",
                                             "58.33%", "66.67%", "75%", "83.33%", "91.67%", "100%"};
    EXPECT_EQ(progress.labels, labels);
    ASSERT_EQ(progress.fills.size(), 12u);
    EXPECT_FLOAT_EQ(progress.fills.front(), 1.0f / 12.0f);
    EXPECT_FLOAT_EQ(progress.fills.back(), 1.0f);
    EXPECT_EQ(Global::PreloadCount, 12);
    EXPECT_EQ(Global::TotalPreloadCount, 12);

    for (const char* table : {"Entity", "Music", "Scene", "Sound", "UIForm", "Param", "Cannon", "Upgrade", "Chapter",
                              "Fish", "Tips"})
        EXPECT_EQ(log.Count(LogLevel::Info,
                            std::regex(std::string("Load data table '") + table + R"(\d{2}:\d{2}:\d{2}' OK\.)")),
                  1)
            << table;
    EXPECT_EQ(log.Count(LogLevel::Info, std::regex(R"(Load data table '.*' OK\.)")), 11);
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
    RemoveOnExit assets{CopyAssets("assets")};
    if (!fs::exists(assets.dir / "Game/UI/UIForms/GameForm.json"))
        WriteFile(assets.dir / "Game/UI/UIForms/GameForm.json",
                  R"({"name": "GameForm", "logic": "GameForm", "components": [{"type": "Canvas"}]})");
    if (!fs::exists(assets.dir / "Game/Entities/Background.json"))
        WriteFile(assets.dir / "Game/Entities/Background.json", R"({"name": "Background"})");
    GameRun run(assets.dir.string());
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

TEST(StartupChain, ABrokenTableKeepsPreloadAndTheSplashNamesFileAndLine) {
    RemoveOnExit assets{CopyAssets("assets")};
    // A bad integer in the id column of the third row of the sound table.
    fs::path sound = assets.dir / "Game/DataTables/Sound.txt";
    std::string text = ReadFile(sound);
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
    WriteFile(sound, broken);

    LogLines log;
    GameRun run(assets.dir.string());
    ASSERT_TRUE(run.Boot());
    run.services().Setting->SetString(Constant::Setting::Language, "English");
    ProgressWatch progress;
    progress.Attach(run);
    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedurePreload>(); }, 30));
    run.Run(60);

    EXPECT_TRUE(run.In<ProcedurePreload>());
    EXPECT_EQ(progress.values.size(), 11u);
    EXPECT_EQ(progress.labels.back(), "91.67%");
    auto* preload = run.procedures().CurrentProcedureAs<ProcedurePreload>();
    EXPECT_FALSE(preload->LoadedFlags().at("DataTable.Sound"));
    EXPECT_EQ(log.Count(LogLevel::Error, std::regex(R"(Can not load data table 'Sound' from 'Game/DataTables/Sound\.txt' with error message '.+'\.)")), 1);

    ASSERT_NE(progress.slider, nullptr);
    ASSERT_NE(progress.slider->TxtError, nullptr);
    EXPECT_TRUE(progress.slider->TxtError->gameObject()->activeInHierarchy());
    const std::string shown = progress.slider->TxtError->text();
    EXPECT_NE(shown.find("Loading failed"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Game/DataTables/Sound.txt, line " + std::to_string(badLine)), std::string::npos) << shown;
    EXPECT_NE(shown.find("column 1"), std::string::npos) << shown;

    // What a player sees: the splash, its bar stopped short, the error over it.
    fs::path shot = fs::path(TW_BINARY_DIR) / "startup_splash_error.png";
    std::string err;
    ASSERT_TRUE(run.runner->engine().SaveScreenshot(shot.string(), &err)) << err;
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
        LogLines log;
        GameRun run(kAssets);
        ASSERT_TRUE(run.Boot());
        run.services().Setting->SetString(Constant::Setting::Language, c.stored);
        ASSERT_TRUE(run.RunUntil([&] { return run.SceneObject("Splash") != nullptr; }, 30)) << c.stored;
        EXPECT_EQ(run.services().Localization->GetLanguage(), c.expected) << c.stored;
        GameObject* tagline = run.SceneObject("Splash")->Find("Canvas/Text_Tagline");
        ASSERT_NE(tagline, nullptr);
        EXPECT_EQ(tagline->GetComponent<Text>()->text(), c.tagline) << c.stored;
        bool unknown = c.expected == fw::Language::ChineseSimplified;
        EXPECT_EQ(log.Count(LogLevel::Warning, std::regex("Language '.*' in the settings is unknown.*")), unknown ? 1 : 0);
    }
}

TEST(StartupChain, MainSceneTwoLoopsBetweenMenuAndChangeScene) {
    RemoveOnExit assets{CopyAssets("assets")};
    WriteFile(assets.dir / "Game/Configs/DefaultConfig.txt", "#\tName\tValue\n\tScene.Main\t2\n");
    LogLines log;
    GameRun run(assets.dir.string());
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
    GameRun run(kAssets);
    ASSERT_TRUE(run.Boot());
    ProgressWatch progress;
    progress.Attach(run);
    ASSERT_TRUE(run.RunUntil([&] { return run.In<ProcedurePreload>(); }, 30));
    fs::path shot = fs::path(TW_BINARY_DIR) / "startup_splash.png";
    std::string err;
    ASSERT_TRUE(run.runner->engine().SaveScreenshot(shot.string(), &err)) << err;
    ASSERT_TRUE(run.RunUntil([&] { return progress.labels.size() == 12; }, 10));
    fs::path full = fs::path(TW_BINARY_DIR) / "startup_splash_full.png";
    ASSERT_TRUE(run.runner->engine().SaveScreenshot(full.string(), &err)) << err;

    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(LoadPng(full, w, h, px));
    ASSERT_EQ(w, 1080);
    ASSERT_EQ(h, 1920);
    // A sea gradient: light near the surface, deep at the bottom, blue throughout.
    Px top = At(px, w, 540, 200), deep = At(px, w, 40, 1880);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(top.r + top.g + top.b, 2 * (deep.r + deep.g + deep.b));
    // No picture fell back to the magenta placeholder.
    int magenta = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) magenta += px[i] > 240 && px[i + 1] < 20 && px[i + 2] > 240;
    EXPECT_EQ(magenta, 0);
    // The full bar: its fill is drawn at the right end (bright, not the dark well of the frame).
    Px barEnd = At(px, w, 540 + 380, 1920 - 340);
    EXPECT_GT(barEnd.r + barEnd.g, 300);
}

}  // namespace tw::game::test
