// The bridge on its own: analytics payloads, the Java calls it makes, and who hears of a video.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/VellSDKManager.h"
#include "core/Global.h"
#include "engine/Object.h"

namespace tw::game {
namespace {

// A Java side that only records: every instance call as "method"(args).
class RecordingJava final : public IJavaInterop {
public:
    // Handles are made-up numbers: 7 for the bridge's class, 9 for its instance, 0 for nothing
    // found. Each lookup is recorded, whatever the name, so a test can count how often the bridge
    // asks.
    JavaObject FindClass(const std::string& name) override {
        classes.push_back(name);
        return name == VellSDKManager::JavaClassName ? 7 : 0;
    }
    // Only getInstance without arguments on class 7 gives the instance, so a recorded call proves
    // that the bridge went through class, then instance, then method.
    JavaObject CallStaticObject(JavaObject cls, const std::string& method, const std::vector<JavaArg>& args) override {
        return cls == 7 && method == "getInstance" && args.empty() ? 9 : 0;
    }
    void Call(JavaObject instance, const std::string& method, const std::vector<JavaArg>& args) override {
        if (instance == 9) calls.push_back(DescribeJavaCall(method, args));
    }
    std::vector<std::string> classes, calls;
};

struct Asker final : IAdSource {
    void AdEvent(bool played, AdType type) override { heard.push_back({played, type}); }
    std::vector<std::pair<bool, AdType>> heard;
};

class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Global::Reset();
        // The interop is set before the component is added, so the bridge finds the recorder from
        // its first call. TearDown unsets it while java still exists; afterwards members go in
        // reverse order, root and its component before java.
        SetJavaInterop(&java);
        sdk = root.AddComponent<VellSDKManager>();
    }
    void TearDown() override {
        SetJavaInterop(nullptr);
        Global::Reset();
    }
    RecordingJava java;
    GameObject root{"SDKManager"};
    VellSDKManager* sdk = nullptr;
};

// SendEvent picks the record that belongs to the type and returns the key and JSON that it also
// passes to logEvent. Fields not set here show their defaults: the TW_Chap strings give null,
// while the number TW_Step gives 0.
TEST_F(BridgeTest, PayloadsAreCompactJsonInFieldOrder) {
    sdk->Upgrade.TW_Category = 12;
    sdk->Upgrade.TW_Level = 3;
    sdk->CannonBuy.TW_Lv = 7;
    sdk->CannonBuy.TW_Source = "coin1";
    sdk->ToolItem.TW_Id = 13;  // TW_Chap never set: null
    sdk->OfflineReward.TW_time = 3600;
    sdk->OfflineReward.TW_level = 4;
    sdk->CannonUnlock.TW_Lv = 9;
    sdk->CannonUnlock.TW_Chap = "3-7";
    struct Case {
        SDKStatisticsEventType type;
        std::string key, payload;
    };
    const Case cases[] = {
        {SDKStatisticsEventType::Upgrade, "TW_upgrade", R"({"TW_Category":12,"TW_Level":3})"},
        {SDKStatisticsEventType::CannonBuy, "TW_cannon_buy", R"({"TW_Lv":7,"TW_Source":"coin1"})"},
        {SDKStatisticsEventType::ToolItem, "TW_item", R"({"TW_Id":13,"TW_Chap":null})"},
        {SDKStatisticsEventType::OfflineReward, "TW_offline_reward", R"({"TW_time":3600,"TW_level":4})"},
        {SDKStatisticsEventType::CannonUnlock, "TW_cannon_unlock", R"({"TW_Lv":9,"TW_Chap":"3-7"})"},
        {SDKStatisticsEventType::SaleCannon, "TW_sales", R"({"TW_Chap":null})"},
        {SDKStatisticsEventType::Guide, "TW_Guide", R"({"TW_Step":0})"},
    };
    for (const Case& c : cases) {
        auto [key, payload] = sdk->SendEvent(c.type);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(payload, c.payload) << c.key;
    }
    // Each pair went to the Java side, in order.
    ASSERT_EQ(java.calls.size(), std::size(cases));
    // The recorded text puts quotes round a string argument without escaping the quotes inside, so
    // the JSON appears as it was sent.
    EXPECT_EQ(java.calls[0], R"("logEvent"("TW_upgrade", "{"TW_Category":12,"TW_Level":3}"))");
    // The class handle is made once and kept.
    EXPECT_EQ(java.classes.size(), 1u);
}

// These types have no key: both halves of the pair come back empty and nothing is logged on the
// Java side.
TEST_F(BridgeTest, KeylessTypesBuildNothing) {
    for (auto type :
         {SDKStatisticsEventType::AutoCombine, SDKStatisticsEventType::IAPTry, SDKStatisticsEventType::IAPSuccess,
          SDKStatisticsEventType::EarningAD, SDKStatisticsEventType::EnterGame}) {
        auto pair = sdk->SendEvent(type);
        EXPECT_TRUE(pair.first.empty());
        EXPECT_TRUE(pair.second.empty());
    }
    EXPECT_TRUE(java.calls.empty());
}

TEST_F(BridgeTest, InitCallsTheJavaSideOncePerProcess) {
    sdk->Init();
    EXPECT_EQ(java.calls, (std::vector<std::string>{R"("timeBanner"(Long 30000))", R"("initAds"())"}));
    // The once-only rule hangs on this global flag, not on the component: with it set, Init on a
    // second object adds nothing to the two calls.
    Global::SDKOfflineNotified = true;
    GameObject other("SDKManager");
    other.AddComponent<VellSDKManager>()->Init();
    EXPECT_EQ(java.calls.size(), 2u);
}

TEST_F(BridgeTest, OnlyTheLastAskerHearsAndKeepsHearing) {
    Asker first, second;
    sdk->ShowRewardVideo(&first, AdType::DoubleEarning);
    sdk->ShowRewardVideo(&second, AdType::DiamondBonus);
    EXPECT_EQ(java.calls[0], R"("rewardOstrelGame"("SDKManager", "OnRewardVideoCompleted", "0"))");
    EXPECT_EQ(java.calls[1], R"("showRewardedVideoAd"())");
    // A request makes two calls of its own; clearing them lets index 0 below be the event that the
    // callback logs.
    java.calls.clear();

    // The text argument does not matter: the outcome is "played" all the same, with the type of
    // the latest request.
    sdk->OnRewardVideoCompleted("whatever");
    EXPECT_TRUE(first.heard.empty());
    ASSERT_EQ(second.heard.size(), 1u);
    EXPECT_EQ(second.heard[0], std::make_pair(true, AdType::DiamondBonus));
    EXPECT_NE(Global::IntAdShowTime, DateTime::MinValue);
    ASSERT_EQ(java.calls.size(), 1u);
    EXPECT_EQ(java.calls[0], R"("logEvent"("TW_active_rewardvideo", "{"TW_AdFrom":"DiamondBonus"}"))");

    // No new request: the same asker, the same type.
    sdk->OnVideoFailed("");
    ASSERT_EQ(second.heard.size(), 2u);
    EXPECT_EQ(second.heard[1], std::make_pair(false, AdType::DiamondBonus));
    EXPECT_TRUE(first.heard.empty());
}

TEST_F(BridgeTest, CallbacksBeforeAnyRequestOnlyStampTheTime) {
    sdk->OnRewardVideoCompleted("0");
    sdk->OnVideoFailed("0");
    EXPECT_NE(Global::IntAdShowTime, DateTime::MinValue);
    EXPECT_TRUE(java.calls.empty());  // no reward-ad event without an asker
}

TEST_F(BridgeTest, AnAskerThatGoesAwayIsNeverCalled) {
    auto asker = std::make_unique<Asker>();
    sdk->ShowRewardVideo(asker.get(), AdType::ShopCannon);
    asker.reset();
    // The bridge does not own its asker, so the asker's end has to clear the pointer; a later
    // callback then finds null and logs no reward event either.
    EXPECT_EQ(sdk->AdSource(), nullptr);
    sdk->OnRewardVideoCompleted("0");  // would touch freed memory under ASan otherwise
    EXPECT_EQ(java.calls.size(), 2u);  // only the request's two calls
}

TEST_F(BridgeTest, WithoutAJavaClassNothingIsCalled) {
    SetJavaInterop(nullptr);
    Asker a;
    sdk->ShowRewardVideo(&a, AdType::MoreFish);  // logged and dropped
    // The asker is remembered although no Java class took the request.
    EXPECT_EQ(sdk->AdSource(), &a);
    EXPECT_TRUE(java.calls.empty());
}

}  // namespace
}  // namespace tw::game
