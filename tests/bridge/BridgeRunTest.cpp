// The bridge in the running game: callbacks as engine messages, the desktop stand-in's answers
// per --ads, the simulated video, pause and resume, background bonuses and the analytics file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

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
#include "mainscreen/TipMessageForm.h"
#include "mainscreen/UIExtension.h"
#include "sea/Fish.h"
#include "core/UIFormId.h"
#include "core/AssetUtility.h"
#include "core/GameEntry.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;

// The tests declare it after the run, so it is gone before the run shuts down; nothing may call it
// from then on.
struct Asker final : IAdSource {
    void AdEvent(bool played, AdType type) override { heard.push_back({played, type}); }
    std::vector<std::pair<bool, AdType>> heard;
};

// The game on the desktop stand-in, answering videos as `ads` says.
class BridgeRun : public tw::test::GameRun {
public:
    explicit BridgeRun(app::AdsMode ads, const fs::path& data = {})
        : GameRun(tw::test::RunOptions().Ads(ads).DataDir(data)) {}
    bool UntilMainScreen() { return GameRun::UntilMainScreen() != nullptr; }
    VellSDKManager& Bridge() { return *Global::SDKManager()->GetComponent<VellSDKManager>(); }
    // Null unless the simulated video is open: the form is looked up by its asset name, and the
    // cast also gives null for a form with another logic.
    RewardedVideoForm* Video() {
        fw::UIForm* f = GameEntry::UI->GetUIForm(AssetUtility::GetUIFormAsset(RewardedVideoForm::AssetName));
        return f ? dynamic_cast<RewardedVideoForm*>(f->Logic()) : nullptr;
    }
};

// The term the open toast shows, or "" without one.
std::string ToastTerm() {
    auto* tip = dynamic_cast<TipMessageForm*>(UIExtension::GetUIForm(*GameEntry::UI, UIFormId::TipMessageForm));
    return tip && tip->TextTip ? tip->TextTip->term() : "";
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

TEST(BridgeRun, OnlyListedMethodsAreCallableAndOthersAreRefusedAndLogged) {
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    // The result is not needed: asking for it makes sure the bridge object exists, with its
    // methods registered, before the bus is asked about them.
    run.Bridge();
    MessageBus& bus = run.engine().messages();
    for (const auto& m : VellSDKManager::CallableMethods()) EXPECT_TRUE(bus.HasMethod("SDKManager", m)) << m;
    tw::test::LogCapture log;
    // Public, but not a callback: the Java side must not reach it.
    for (const char* m : {"Vibrate", "Init", "ShowRewardVideo", "SendEvent", "Explode"}) {
        EXPECT_FALSE(bus.HasMethod("SDKManager", m)) << m;
        bus.Post("SDKManager", m, "1");
    }
    // Delivered by hand rather than by a frame, so the count is of these five messages alone.
    // Refused messages are counted too, and each gives one warning.
    EXPECT_EQ(bus.Deliver(), 5);
    const auto warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings.back().find("Explode"), std::string::npos);
}

TEST(BridgeRun, FishDeathsVibrateThroughTheBridge) {
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    // No controller here: either setting is a quiet no-op, and the bridge is made on demand.
    GameEntry::PersistentData->SetVibrateOn(false);
    Fish::Vibrate();
    GameEntry::PersistentData->SetVibrateOn(true);
    Fish::Vibrate();
    EXPECT_NE(Global::SDKManager()->GetComponent<VellSDKManager>(), nullptr);
}

TEST(BridgeRun, AdsCompleteRewardsTheAskerAndRecordsTheVideo) {
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker asker;
    run.Bridge().ShowRewardVideo(&asker, AdType::DiamondBonus);
    EXPECT_TRUE(asker.heard.empty());  // the answer comes as a message, between frames
    run.Run(1);
    ASSERT_EQ(asker.heard.size(), 1u);
    EXPECT_EQ(asker.heard[0], std::make_pair(true, AdType::DiamondBonus));
    EXPECT_EQ(run.Video(), nullptr);
    EXPECT_TRUE(
        Contains(run.AnalyticsLines(), R"("key":"TW_active_rewardvideo","payload":{"TW_AdFrom":"DiamondBonus"})"));
}

TEST(BridgeRun, AdsFailTellsTheAskerAndShowsTheTip) {
    BridgeRun run(app::AdsMode::Fail);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker asker;
    run.Bridge().ShowRewardVideo(&asker, AdType::ShopCannon);
    run.Run(2);
    ASSERT_EQ(asker.heard.size(), 1u);
    EXPECT_EQ(asker.heard[0], std::make_pair(false, AdType::ShopCannon));
    EXPECT_EQ(ToastTerm(), "Tips_UnAdvertisement");
    EXPECT_FALSE(Contains(run.AnalyticsLines(), "TW_active_rewardvideo"));
}

TEST(BridgeRun, SimulatedVideoCountsDownAndRewardsWhenWatched) {
    BridgeRun run(app::AdsMode::Ask);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker first, second;
    run.Bridge().ShowRewardVideo(&first, AdType::MoreFish);
    run.Run(2);
    RewardedVideoForm* video = run.Video();
    ASSERT_NE(video, nullptr);
    // A second request while it plays: the outcome goes to the newer asker only.
    run.Bridge().ShowRewardVideo(&second, AdType::DoubleBullet);
    run.Run(1);
    // Same form as before: the second request takes over the video already playing instead of
    // opening another.
    EXPECT_EQ(run.Video(), video);

    auto* countdown = video->CachedObject()->Find("Panel_Video/Text_Countdown")->GetComponent<Text>();
    run.Run(30);  // a second of the five
    // 33 frames have run since the first request and 32 of them are expected to count: 32 / 30 is
    // about 1.07 s, which leaves about 3.93 of the 5 seconds, shown as 4. The 0.05 s tolerance is
    // one and a half frames.
    EXPECT_NEAR(video->Remaining(), RewardedVideoForm::Duration - 32.0f / 30.0f, 0.05f);
    EXPECT_EQ(countdown->parameters().at("Int"), "4");
    EXPECT_TRUE(second.heard.empty());

    // About 118 frames remain, so 200 is a limit that only a stuck countdown would reach. The form
    // is already gone in the frame in which the asker hears.
    ASSERT_TRUE(run.RunUntil([&] { return !second.heard.empty(); }, 200));
    EXPECT_EQ(second.heard[0], std::make_pair(true, AdType::DoubleBullet));
    EXPECT_TRUE(first.heard.empty());
    EXPECT_EQ(run.Video(), nullptr);
    EXPECT_TRUE(Contains(run.AnalyticsLines(), R"({"TW_AdFrom":"DoubleBullet"})"));
}

TEST(BridgeRun, ClosingTheSimulatedVideoEarlyFails) {
    BridgeRun run(app::AdsMode::Ask);
    ASSERT_TRUE(run.UntilMainScreen());
    Asker asker;
    run.Bridge().ShowRewardVideo(&asker, AdType::LevelPass);
    // Ten frames are a third of a second, well before the end of the five, so the close button
    // cuts the video short.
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
    // The video was there: the toast says it was cut short, not that none was available.
    EXPECT_EQ(ToastTerm(), "Tips_VideoClosedEarly");
}

TEST(BridgeRun, FocusAndMinimisePauseAndResumeWithABonusForTheTimeAway) {
    // Declared before the run: its shutdown still reads the clock (the last-exit time).
    std::int64_t now = 1'000'000;
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    run.Bridge();
    DesktopGameActivity* activity = CurrentDesktopActivity();
    ASSERT_NE(activity, nullptr);
    // The clock now stands still unless the test moves it, so the time away is exact and no real
    // second slips in.
    activity->Now = [&] { return now; };

    // Losing focus only pauses. The clock has not moved, and the offline form must still be
    // unshown when the minimise part starts.
    run.runner().game()->OnFocusChanged(false);
    run.Run(2);
    EXPECT_TRUE(GameEntry::Base->IsPaused());
    run.runner().game()->OnFocusChanged(true);
    run.Run(1);
    EXPECT_FALSE(GameEntry::Base->IsPaused());

    // Minimised for exactly an hour: paused meanwhile, then the offline check with 3600 seconds.
    ASSERT_FALSE(Global::OfflineFormShown);
    run.runner().game()->OnMinimized(true);
    run.Run(2);
    EXPECT_TRUE(GameEntry::Base->IsPaused());
    now += 3600;
    run.runner().game()->OnMinimized(false);
    run.Run(2);
    EXPECT_FALSE(GameEntry::Base->IsPaused());
    // The comma closes the number, so 36000 would not match; the level that follows is left open.
    EXPECT_TRUE(Contains(run.AnalyticsLines(), R"("payload":{"TW_time":3600,)"));
    EXPECT_TRUE(Global::OfflineFormShown);
}

TEST(BridgeRun, BackgroundBonusOfZeroDoesNothing) {
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    run.Bridge();
    for (const char* text : {"0", "-5", "abc", ""}) run.engine().messages().Post("SDKManager", "BackgroundBonus", text);
    run.Run(2);
    EXPECT_FALSE(Contains(run.AnalyticsLines(), "TW_offline_reward"));
    EXPECT_FALSE(Global::OfflineFormShown);
    // The counter-check: a valid amount by the same route does log the event, so the silence above
    // came from the values and not from messages that never arrived.
    run.engine().messages().Post("SDKManager", "BackgroundBonus", "3600");
    run.Run(2);
    EXPECT_TRUE(Contains(run.AnalyticsLines(), R"("key":"TW_offline_reward","payload":{"TW_time":3600,)"));
}

TEST(BridgeRun, BackgroundBonusTellsOutOfRangeFromNotANumber) {
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    tw::test::LogCapture log;
    // Thirty digits are a whole number too big for 64 bits, while 12x starts with digits but does
    // not end with them. The first must be called out of range and the second not a number, so the
    // two need separate checks.
    run.engine().messages().Post("SDKManager", "BackgroundBonus", "123456789012345678901234567890");
    run.engine().messages().Post("SDKManager", "BackgroundBonus", "12x");
    run.Run(2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'123456789012345678901234567890' seconds is out of range"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'12x' is not a whole number"));
    EXPECT_FALSE(Contains(run.AnalyticsLines(), "TW_offline_reward"));
}

// Whatever the platform side sends, nonsense pays nothing, cannot flood the log and does not stall.
TEST(BridgeRun, BadPlatformMessagesAreRefusedWithAShortWarningAndPayNothing) {
    struct Case {
        std::string object, method, arg, warning;  // warning: part of a warning logged
    };
    // 20 << 20 is 20 * 1,048,576 = 20,971,520 bytes, the size named in the expected warnings. The
    // sevens make a number far out of range, the x's no number at all; the x's also serve as a
    // method name and an object name.
    const std::string huge(20 << 20, '7'), text(20 << 20, 'x');
    const std::string bridge = "SDKManager", bonus = "BackgroundBonus";
    // Each entry spoils one part of the message. A leading space or a trailing newline is enough
    // to refuse a number, and the newline is shown as \x0a, so the warning stays on one line.
    // 99999999999 would fit in 64 bits but is above the 32-bit maximum of 2147483647.
    const std::vector<Case> cases = {
        {bridge, bonus, "abc", "'abc' is not a whole number of seconds"},
        {bridge, bonus, "-3600", "'-3600' seconds is negative"},
        {bridge, bonus, "1e30", "'1e30' is not a whole number"},
        {bridge, bonus, "NaN", "'NaN' is not a whole number"},
        {bridge, bonus, "3600.5", "'3600.5' is not a whole number"},
        {bridge, bonus, " 3600", "' 3600' is not a whole number"},
        {bridge, bonus, "3600\n", "'3600\\x0a' is not a whole number"},
        {bridge, bonus, "99999999999", "'99999999999' seconds is out of range"},
        {bridge, bonus, huge, "(20971520 bytes) seconds is out of range"},
        {bridge, bonus, text, "(20971520 bytes) is not a whole number"},
        {bridge, "GiveCoins", "1000000", "has no callable method 'GiveCoins'"},
        {bridge, text, "1", "has no callable method 'xxxx"},
        {text, bonus, "3600", "object 'xxxx"},
    };
    BridgeRun run(app::AdsMode::Complete);
    ASSERT_TRUE(run.UntilMainScreen());
    run.Bridge();
    // Balances are taken before the first message and compared for equality at the end, across 26
    // frames of play (13 cases of two frames), so the run itself must earn nothing in that time.
    const BigInteger coins = GameEntry::PersistentData->GetCoinCount();
    const int diamonds = GameEntry::PersistentData->GetDiamondCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.substr(0, 20) + " " + c.method.substr(0, 20) + " " + c.arg.substr(0, 20));
        // A new capture for each case, so a warning from an earlier one cannot satisfy a later
        // check.
        tw::test::LogCapture log;
        run.engine().messages().Post(c.object, c.method, c.arg);
        run.Run(2);
        const auto warnings = log.Warnings();
        EXPECT_TRUE(Contains(warnings, c.warning)) << (warnings.empty() ? "" : warnings.back().substr(0, 200));
        // The bound holds for each warning, not just the matching one: huge texts must be cut
        // short before they are logged.
        for (const auto& w : warnings) EXPECT_LT(w.size(), 300u) << w.substr(0, 200);
    }
    EXPECT_FALSE(Global::OfflineFormShown);
    EXPECT_FALSE(Contains(run.AnalyticsLines(), "TW_offline_reward"));
    EXPECT_EQ(GameEntry::PersistentData->GetCoinCount(), coins);
    EXPECT_EQ(GameEntry::PersistentData->GetDiamondCount(), diamonds);
}

// A returning player's start sends nothing through the bridge, yet the platform may answer from
// the first frame: the bridge object is there from the start.
TEST(BridgeRun, AReturningPlayersBridgeTakesMessagesFromTheFirstFrames) {
    // Declared outside the block so that the folder outlives both runs; the first run ends at the
    // closing brace and leaves its save for the second.
    tw::test::TempDir data("bridge");
    {
        BridgeRun first(app::AdsMode::Complete, data.path());
        ASSERT_TRUE(first.UntilMainScreen());
    }
    BridgeRun again(app::AdsMode::Complete, data.path());
    ASSERT_TRUE(again.Boot());
    ASSERT_TRUE(again.Frame());
    // Looks at the bus without calling Bridge() first, since that could make the object on demand
    // and hide its absence.
    MessageBus& bus = again.engine().messages();
    for (const auto& m : VellSDKManager::CallableMethods()) EXPECT_TRUE(bus.HasMethod("SDKManager", m)) << m;
}

TEST(BridgeRun, StartBonusCountsTheTimeSinceTheLastRunEnded) {
    tw::test::TempDir data("bridge");
    {
        BridgeRun first(app::AdsMode::Complete, data.path());
        ASSERT_TRUE(first.UntilMainScreen());
    }  // the run ends: the stand-in notes when
    const auto stamp = tw::test::ReadLines(data / DesktopGameActivity::LastExitFile);
    ASSERT_EQ(stamp.size(), 1u);
    const std::int64_t ended = std::stoll(stamp[0]);
    using namespace std::chrono;
    // The stamp is whole seconds since the epoch. This run keeps the real clock, so its stamp is
    // compared with the wall clock, with 5 seconds allowed for the time between the two readings.
    const std::int64_t wall = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(ended), static_cast<double>(wall), 5.0);

    // As if that run had ended two hours ago.
    std::ofstream(data / DesktopGameActivity::LastExitFile) << (ended - 7200) << "\n";
    // Without this, lines logged by the first run could be found below and pass for the second
    // run's.
    fs::remove(data / DesktopGameActivity::AnalyticsFile);
    BridgeRun second(app::AdsMode::Complete, data.path());
    ASSERT_TRUE(second.UntilMainScreen());
    second.Run(3);
    const auto lines = second.AnalyticsLines();
    // The real clock runs on while the second run starts, so the time is 7200 plus a few seconds.
    // The text stops before the last digit for that reason: 720 with an open end matches 7200 to
    // 7209.
    EXPECT_TRUE(Contains(lines, R"("key":"TW_offline_reward","payload":{"TW_time":720)"))
        << (lines.empty() ? "" : lines[0]);
}

}  // namespace
}  // namespace tw::game
