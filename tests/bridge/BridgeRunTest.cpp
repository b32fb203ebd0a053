// The bridge in the running game: callbacks as engine messages, the desktop stand-in's answers
// per --ads, the simulated video, pause and resume, background bonuses and the analytics file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "TestAssets.h"
#include "app/Runner.h"
#include "startup/TidewickGame.h"
#include "bridge/DesktopGameActivity.h"
#include "bridge/RewardedVideoForm.h"
#include "bridge/VellSDKManager.h"
#include "core/Global.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "framework/BaseService.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "core/PersistentDataComponent.h"
#include "mainscreen/UIExtension.h"
#include "sea/Fish.h"
#include "core/UIFormId.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;

struct Asker final : IAdSource {
    void AdEvent(bool played, AdType type) override { heard.push_back({played, type}); }
    std::vector<std::pair<bool, AdType>> heard;
};

fs::path TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / ("tw_bridge_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class GameRun {
public:
    explicit GameRun(app::AdsMode ads, fs::path data = TempDir()) : data(std::move(data)) {
        Global::Reset();  // run-wide state is per process; each run here is a fresh start
        app::Options o;
        o.headless = true;
        o.assetDirs = twtest::GameAssetRoots();
        o.dataDir = this->data.string();
        o.seed = 99;
        o.ads = ads;
        runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
    }
    ~GameRun() {
        if (runner) runner->Finish();
    }
    bool UntilMainScreen() {
        if (!runner->Boot()) return false;
        return RunUntil([] { return GameEntry::UI && GameEntry::UI->HasUIForm(AssetUtility::GetUIFormAsset("GameForm")); },
                        900);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!runner->Frame()) return false;
            if (done()) return true;
        }
        return false;
    }
    void Run(int frames) {
        RunUntil([] { return false; }, frames);
    }
    VellSDKManager& Bridge() { return *Global::SDKManager()->GetComponent<VellSDKManager>(); }
    RewardedVideoForm* Video() {
        fw::UIForm* f = GameEntry::UI->GetUIForm(AssetUtility::GetUIFormAsset(RewardedVideoForm::AssetName));
        return f ? dynamic_cast<RewardedVideoForm*>(f->Logic()) : nullptr;
    }
    std::vector<std::string> Analytics() { return Lines(data / DesktopGameActivity::AnalyticsFile); }
    // A press and release on a UI object, through the real input and raycast.
    void Click(GameObject* obj) {
        Engine& e = runner->engine();
        Vec2 canvas = obj->transform().TransformPoint(obj->LocalRect().Center());
        Vec2 screen = e.renderer().CanvasToScreen(canvas);
        e.input().InjectPointer(PointerPhase::Down, screen);
        Run(1);
        e.input().InjectPointer(PointerPhase::Up, screen);
        Run(1);
    }

    fs::path data;
    std::unique_ptr<app::Runner> runner;
};

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(BridgeRun, OnlyListedMethodsAreCallableAndOthersAreRefusedAndLogged) {
    GameRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    run.Bridge();
    MessageBus& bus = run.runner->engine().messages();
    for (const auto& m : VellSDKManager::CallableMethods()) EXPECT_TRUE(bus.HasMethod("SDKManager", m)) << m;
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    // Public, but not a callback: the Java side must not reach it.
    for (const char* m : {"Vibrate", "Init", "ShowRewardVideo", "SendEvent", "Explode"}) {
        EXPECT_FALSE(bus.HasMethod("SDKManager", m)) << m;
        bus.Post("SDKManager", m, "1");
    }
    EXPECT_EQ(bus.Deliver(), 5);
    Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings.back().find("Explode"), std::string::npos);
}

TEST(BridgeRun, FishDeathsVibrateThroughTheBridge) {
    GameRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    // No controller here: either setting is a quiet no-op, and the bridge is made on demand.
    GameEntry::PersistentData->SetVibrateOn(false);
    Fish::Vibrate();
    GameEntry::PersistentData->SetVibrateOn(true);
    Fish::Vibrate();
    EXPECT_NE(Global::SDKManager()->GetComponent<VellSDKManager>(), nullptr);
}

TEST(BridgeRun, AdsCompleteRewardsTheAskerAndRecordsTheVideo) {
    GameRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker asker;
    run.Bridge().ShowRewardVideo(&asker, AdType::DiamondBonus);
    EXPECT_TRUE(asker.heard.empty());  // the answer comes as a message, between frames
    run.Run(1);
    ASSERT_EQ(asker.heard.size(), 1u);
    EXPECT_EQ(asker.heard[0], std::make_pair(true, AdType::DiamondBonus));
    EXPECT_EQ(run.Video(), nullptr);
    EXPECT_TRUE(Contains(run.Analytics(), R"("key":"TW_active_rewardvideo","payload":{"TW_AdFrom":"DiamondBonus"})"));
}

TEST(BridgeRun, AdsFailTellsTheAskerAndShowsTheTip) {
    GameRun run(app::AdsMode::Fail);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker asker;
    run.Bridge().ShowRewardVideo(&asker, AdType::ShopCannon);
    run.Run(2);
    ASSERT_EQ(asker.heard.size(), 1u);
    EXPECT_EQ(asker.heard[0], std::make_pair(false, AdType::ShopCannon));
    EXPECT_TRUE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::TipMessageForm));
    EXPECT_FALSE(Contains(run.Analytics(), "TW_active_rewardvideo"));
}

TEST(BridgeRun, SimulatedVideoCountsDownAndRewardsWhenWatched) {
    GameRun run(app::AdsMode::Ask);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker first, second;
    run.Bridge().ShowRewardVideo(&first, AdType::MoreFish);
    run.Run(2);
    RewardedVideoForm* video = run.Video();
    ASSERT_NE(video, nullptr);
    // A second request while it plays: the outcome goes to the newer asker only.
    run.Bridge().ShowRewardVideo(&second, AdType::DoubleBullet);
    run.Run(1);
    EXPECT_EQ(run.Video(), video);

    auto* countdown = video->CachedObject()->Find("Panel_Video/Text_Countdown")->GetComponent<Text>();
    run.Run(30);  // a second of the five
    EXPECT_NEAR(video->Remaining(), RewardedVideoForm::Duration - 32.0f / 30.0f, 0.05f);
    EXPECT_EQ(countdown->parameters().at("Int"), "4");
    EXPECT_TRUE(second.heard.empty());

    ASSERT_TRUE(run.RunUntil([&] { return !second.heard.empty(); }, 200));
    EXPECT_EQ(second.heard[0], std::make_pair(true, AdType::DoubleBullet));
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(run.Video(), nullptr);
    EXPECT_TRUE(Contains(run.Analytics(), R"({"TW_AdFrom":"DoubleBullet"})"));
}

TEST(BridgeRun, ClosingTheSimulatedVideoEarlyFails) {
    GameRun run(app::AdsMode::Ask);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker asker;
    run.Bridge().ShowRewardVideo(&asker, AdType::LevelPass);
    run.Run(10);
    RewardedVideoForm* video = run.Video();
    ASSERT_NE(video, nullptr);
    auto* title = video->CachedObject()->Find("Panel_Video/Text_Title")->GetComponent<Text>();
    EXPECT_EQ(title->term(), "Ads_SimulatedTitle");
    run.Click(video->CachedObject()->Find("Panel_Video/Button_Close"));
    run.Run(1);
    ASSERT_EQ(asker.heard.size(), 1u);
    EXPECT_EQ(asker.heard[0], std::make_pair(false, AdType::LevelPass));
    EXPECT_EQ(run.Video(), nullptr);
    EXPECT_TRUE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::TipMessageForm));
}

TEST(BridgeRun, FocusAndMinimisePauseAndResumeWithABonusForTheTimeAway) {
    // Declared before the run: its shutdown still reads the clock (the last-exit time).
    std::int64_t now = 1'000'000;
    GameRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    run.Bridge();
    DesktopGameActivity* activity = CurrentDesktopActivity();
    ASSERT_NE(activity, nullptr);
    activity->Now = [&] { return now; };

    run.runner->game()->OnFocusChanged(false);
    run.Run(2);
    EXPECT_TRUE(GameEntry::Base->IsPaused());
    run.runner->game()->OnFocusChanged(true);
    run.Run(1);
    EXPECT_FALSE(GameEntry::Base->IsPaused());

    // Minimised for exactly an hour: paused meanwhile, then the offline check with 3600 seconds.
    ASSERT_FALSE(Global::OfflineFormShown);
    run.runner->game()->OnMinimized(true);
    run.Run(2);
    EXPECT_TRUE(GameEntry::Base->IsPaused());
    now += 3600;
    run.runner->game()->OnMinimized(false);
    run.Run(2);
    EXPECT_FALSE(GameEntry::Base->IsPaused());
    EXPECT_TRUE(Contains(run.Analytics(), R"("payload":{"TW_time":3600,)"));
    EXPECT_TRUE(Global::OfflineFormShown);
}

TEST(BridgeRun, BackgroundBonusOfZeroDoesNothing) {
    GameRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    run.Bridge();
    for (const char* text : {"0", "-5", "abc", ""}) run.runner->engine().messages().Post("SDKManager", "BackgroundBonus", text);
    run.Run(2);
    EXPECT_FALSE(Contains(run.Analytics(), "TW_offline_reward"));
    EXPECT_FALSE(Global::OfflineFormShown);
    run.runner->engine().messages().Post("SDKManager", "BackgroundBonus", "3600");
    run.Run(2);
    EXPECT_TRUE(Contains(run.Analytics(), R"("key":"TW_offline_reward","payload":{"TW_time":3600,)"));
}

TEST(BridgeRun, BackgroundBonusTellsOutOfRangeFromNotANumber) {
    GameRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    std::vector<std::string> warnings;
    int sink = Log::AddSink([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning) warnings.push_back(text);
    });
    run.runner->engine().messages().Post("SDKManager", "BackgroundBonus", "123456789012345678901234567890");
    run.runner->engine().messages().Post("SDKManager", "BackgroundBonus", "12x");
    run.Run(2);
    Log::RemoveSink(sink);
    EXPECT_TRUE(Contains(warnings, "'123456789012345678901234567890' seconds is out of range"));
    EXPECT_TRUE(Contains(warnings, "'12x' is not a whole number"));
    EXPECT_FALSE(Contains(run.Analytics(), "TW_offline_reward"));
}

// A returning player's start sends nothing through the bridge, yet the platform may answer from
// the first frame: the bridge object is there from the start.
TEST(BridgeRun, AReturningPlayersBridgeTakesMessagesFromTheFirstFrames) {
    fs::path data = TempDir();
    {
        GameRun first(app::AdsMode::Complete, data);
        ASSERT_TRUE(first.UntilMainScreen());
    }
    GameRun again(app::AdsMode::Complete, data);
    ASSERT_TRUE(again.runner->Boot());
    ASSERT_TRUE(again.runner->Frame());
    MessageBus& bus = again.runner->engine().messages();
    for (const auto& m : VellSDKManager::CallableMethods()) EXPECT_TRUE(bus.HasMethod("SDKManager", m)) << m;
}

TEST(BridgeRun, StartBonusCountsTheTimeSinceTheLastRunEnded) {
    fs::path data = TempDir();
    {
        GameRun first(app::AdsMode::Complete, data);
        ASSERT_TRUE(first.UntilMainScreen());
    }  // the run ends: the stand-in notes when
    const auto stamp = Lines(data / DesktopGameActivity::LastExitFile);
    ASSERT_EQ(stamp.size(), 1u);
    const std::int64_t ended = std::stoll(stamp[0]);
    using namespace std::chrono;
    const std::int64_t wall = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(ended), static_cast<double>(wall), 5.0);

    // As if that run had ended two hours ago.
    std::ofstream(data / DesktopGameActivity::LastExitFile) << (ended - 7200) << "\n";
    fs::remove(data / DesktopGameActivity::AnalyticsFile);
    Global::Reset();
    GameRun second(app::AdsMode::Complete, data);
    ASSERT_TRUE(second.UntilMainScreen());
    second.Run(3);
    const auto lines = second.Analytics();
    EXPECT_TRUE(Contains(lines, R"("key":"TW_offline_reward","payload":{"TW_time":720)")) << (lines.empty() ? "" : lines[0]);
}

}  // namespace
}  // namespace tw::game
