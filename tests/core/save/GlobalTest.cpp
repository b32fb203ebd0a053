// Run-wide rules: countdown text, offline earnings and the offline form, the bridge object, the
// dead-fish diamond pick.
#include <map>
#include <set>

#include "SaveTestUtil.h"
#include "core/ParamHelper.h"
#include "engine/Template.h"
#include "framework/UIManager.h"

namespace tw::savetest {
namespace {

// Whole days are dropped before formatting: 90000 - 86400 leaves 3600, shown as 01:00:00, and
// exactly one day leaves 0, shown in the short form. Negative input reads as zero.
TEST(FormatSeconds, MinutesBelowAnHourHoursAboveAndNoDays) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"},       {59, "00:59"},       {90, "01:30"},       {3599, "59:59"},
        {3600, "01:00:00"}, {3700, "01:01:40"},  {86399, "23:59:59"}, {90000, "01:00:00"},
        {86400, "00:00"},   {36000, "10:00:00"}, {-5, "00:00"},
    };
    for (auto [s, text] : cases) EXPECT_EQ(Global::FormatSeconds(s), text) << s;
}

// --- offline earnings ------------------------------------------------------------------------

class OfflineTest : public SaveTest {
protected:
    // Chapter 101 belongs to level 1-1, where a fresh store starts. Its 7200 coins are the pay for
    // a full cap of 7200 s, so one second earns one coin and the expected coins below equal the
    // seconds counted.
    void SetUp() override {
        SaveTest::SetUp();
        LoadParams({{"Offline_Reward", "120"}});  // minutes: a cap of 7200 s
        LoadChapter(101, "7200");
    }
};

TEST_F(OfflineTest, PaysNothingUpTo60SecondsThenProRataUpToTheCap) {
    PersistentDataComponent& d = NewData();
    Prefs().SetInt("Player_Level", 7);
    // The pairs sit on both sides of the two limits: 60 still pays nothing and 61 pays for all 61
    // seconds, not just the one past the limit. From 7200 on the pay stays flat, even for the
    // largest int.
    const std::pair<int, std::int64_t> cases[] = {
        {0, 0},       {60, 0},      {61, 61},      {3600, 3600},       {7199, 7199},
        {7200, 7200}, {7201, 7200}, {36000, 7200}, {2147483647, 7200},
    };
    for (auto [interval, coins] : cases) {
        sent.clear();
        EXPECT_EQ(Global::GetDeactiveRewardCoinCount(interval, d), BigInteger(coins)) << interval;
        // Only a paid absence reports itself, with the seconds and the saved player level.
        if (interval <= 60) EXPECT_TRUE(sent.empty()) << interval;
        else EXPECT_EQ(sent, (std::vector<SentEvent>{{"TW_offline_reward", interval, 7, ""}})) << interval;
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(OfflineTest, TheDoubleEarningBoostDoublesWhenItStartedInsideTheAbsence) {
    PersistentDataComponent& d = NewData();
    d.SetCurrentLevel(1, 1);
    // Started 100 s ago: running for part of a 3600 s absence.
    d.SetEarningDate();
    // The boost keeps its start time while the clock moves on, so it began 100 s ago. It counts
    // when the absence is longer than that.
    now = now.AddSeconds(100);
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(3600, d), BigInteger(7200));
    // The cap comes before the doubling: 36000 s is cut to 7200 s, worth 7200 coins, and then
    // doubled to 14400.
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(36000, d), BigInteger(14400));
    // Started exactly when the player left, or before: not boosted.
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(100, d), BigInteger(100));
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(99, d), BigInteger(99));
}

TEST_F(OfflineTest, TheChapterOfTheCurrentLevelSetsTheRateAndTheDivisionTruncates) {
    LoadChapter(302, "1000");
    PersistentDataComponent& d = NewData();
    // The chapter id is level * 100 + sublevel, so 3-2 looks up row 302 and not the 101 loaded in
    // SetUp.
    d.SetCurrentLevel(3, 2);
    // 61 * 1000 / 7200 = 8.47...
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(61, d), BigInteger(8));
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(7200, d), BigInteger(1000));
}

// The chapter amount is spread over the cap, so a shorter cap raises the rate: 1800 * 7200 / 3600
// = 3600 coins. An absent row is a normal case and logs nothing.
TEST_F(OfflineTest, WithoutTheCapRowTheCapIsAnHour) {
    LoadParams({});
    PersistentDataComponent& d = NewData();
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(1800, d), BigInteger(3600));
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(3600, d), BigInteger(7200));
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(7200, d), BigInteger(7200));
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(OfflineTest, ACapOfZeroOrNoNumberIsReportedAndTheHourIsUsed) {
    for (const char* bad : {"0", "-5", "two hours"}) {
        log.Clear();
        LoadParams({{"Offline_Reward", bad}});
        // A new component each round keeps the cases apart. The pay matches the one-hour cap,
        // where 3600 s already earns the full 7200.
        EXPECT_EQ(Global::GetDeactiveRewardCoinCount(3600, NewData()), BigInteger(7200)) << bad;
        ASSERT_EQ(log.Errors().size(), 1u) << bad;
        EXPECT_NE(log.Errors()[0].find("'Offline_Reward'"), std::string::npos) << log.Errors()[0];
    }
}

TEST_F(OfflineTest, AMissingChapterRowPaysNothingAndSaysWhy) {
    PersistentDataComponent& d = NewData();
    d.SetCurrentLevel(9, 9);
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(3600, d), BigInteger::Zero);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("909"), std::string::npos) << log.Errors()[0];
}

// The offline form through the real form manager: asked for once per run at most.
class OfflineFormTest : public OfflineTest {
protected:
    void SetUp() override {
        OfflineTest::SetUp();
        // The group name in this row has to match the group added below, and the asset name is
        // what ends up in the form path that the first test checks.
        Load<DRUIForm>("\t4\tOffline\tOfflineForm\tPopup\tFalse\tTrue\n");
        ui.Init(&engine.world(), &engine.templates(), &events);
        ui.AddUIGroup("Popup", 1);
        GameEntry::UI = &ui;
    }
    void TearDown() override {
        // The manager was given the engine's world, templates and events, so it shuts down before
        // the base class takes the engine away.
        ui.Shutdown();
        OfflineTest::TearDown();
    }
    // Counts forms still loading. Nothing in these tests updates the manager, so a requested form
    // stays in this list and the count equals the requests made.
    int OpenRequests() const { return static_cast<int>(ui.GetAllLoadingUIFormSerialIds().size()); }

    fw::UIManager ui;
};

TEST_F(OfflineFormTest, OpensTheFormOnceAndNeverAgainInTheRun) {
    PersistentDataComponent& d = NewData();
    Global::CheckOfflineReward(30, d);  // nothing to pay: no form, and the run may still get one
    EXPECT_EQ(OpenRequests(), 0);
    EXPECT_FALSE(Global::OfflineFormShown);

    Global::CheckOfflineReward(3600, d);
    EXPECT_TRUE(Global::OfflineFormShown);
    ASSERT_EQ(OpenRequests(), 1);
    EXPECT_TRUE(ui.IsLoadingUIForm("Game/UI/UIForms/OfflineForm.json"));

    sent.clear();
    Global::CheckOfflineReward(36000, d);
    EXPECT_EQ(OpenRequests(), 1);
    // A paid absence of 36000 s would have sent TW_offline_reward, so the empty list shows that
    // the call returned before working out the reward.
    EXPECT_TRUE(sent.empty());  // not even computed
}

TEST_F(OfflineFormTest, TheBoundSaveStoreIsFoundInTheWorld) {
    NewData().SetCurrentLevel(1, 1);
    // No store is passed here, so the call has to find the component that NewData made. The 7200
    // coins below come from the same lookup.
    Global::CheckOfflineReward(7200);
    EXPECT_EQ(OpenRequests(), 1);
    EXPECT_EQ(Global::GetDeactiveRewardCoinCount(7200), BigInteger(7200));
}

// --- the bridge object -----------------------------------------------------------------------

TEST_F(SaveTest, TheBridgeObjectIsMadeOnceAndAgainAfterItWasDestroyed) {
    EXPECT_FALSE(Global::SDKOfflineNotified);
    GameObject* first = Global::SDKManager();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "SDKManager");
    EXPECT_EQ(first->parent(), &engine.world());
    EXPECT_TRUE(Global::SDKOfflineNotified);
    EXPECT_EQ(bridgesAttached, 1);
    EXPECT_EQ(Global::SDKManager(), first);
    EXPECT_EQ(bridgesAttached, 1);

    // From here on the first pointer is only compared, not followed. The next call has to notice
    // that its object is gone and attach a new bridge instead of handing out the old one.
    GameObject::Destroy(first);
    GameObject* second = Global::SDKManager();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->name(), "SDKManager");
    EXPECT_EQ(bridgesAttached, 2);
}

TEST_F(SaveTest, ResetBringsEveryRunWideValueBack) {
    // Each value is moved off its default first, since a field that Reset forgot would otherwise
    // pass unnoticed. The SDKManager call does the same for SDKOfflineNotified.
    Global::DoubleEarning = 2;
    Global::MoreFish = Global::ShortFireDuration = Global::OfflineFormShown = true;
    Global::ElecToolReady = Global::LaserToolReady = Global::WeakToolReady = true;
    Global::SFEarningFac = Global::MFEarningFac = Global::BFEarningFac = 3.0f;
    Global::IntAdShowTime = now;
    Global::SDKManager();
    Global::Reset();
    EXPECT_EQ(Global::DoubleEarning, 1);
    EXPECT_FALSE(Global::MoreFish || Global::ShortFireDuration || Global::OfflineFormShown ||
                 Global::SDKOfflineNotified);
    EXPECT_FALSE(Global::ElecToolReady || Global::LaserToolReady || Global::WeakToolReady);
    EXPECT_EQ(Global::SFEarningFac, 1.0f);
    EXPECT_EQ(Global::MFEarningFac, 1.0f);
    EXPECT_EQ(Global::BFEarningFac, 1.0f);
    EXPECT_EQ(Global::IntAdShowTime, DateTime::MinValue);
}

// --- dead-fish diamonds ----------------------------------------------------------------------

TEST_F(SaveTest, TheDiamondPickWalksTheWeightsAndTheTopDrawFallsToTheFirstGroup) {
    LoadParams({{"Poison_Gold", "0,70;1,25;3,5"}});
    ParamHelper& p = ParamHelper::Instance();
    // Groups are "diamonds,weight" and the draw is compared with the running sum 70, 95, 100. So
    // 94 gives 1 and 95 gives 3, while 100 is below no sum and falls back to the first group.
    const std::pair<int, int> cases[] = {{0, 0}, {69, 0}, {70, 1}, {94, 1}, {95, 3}, {99, 3}, {100, 0}};
    for (auto [r, diamonds] : cases) EXPECT_EQ(p.GetDeadDiamondCount(r), diamonds) << r;
    EXPECT_EQ(p.DDiamonds, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(p.DDWeights, (std::vector<int>{70, 25, 5}));
    EXPECT_EQ(p.DDTotal, 100);

    // Built once: a later table change is not seen in the same run.
    LoadParams({{"Poison_Gold", "9,1"}});
    EXPECT_EQ(p.GetDeadDiamondCount(0), 0);
}

TEST_F(SaveTest, TheRandomDrawIncludesTheTotal) {
    // Weight 0 first: r = 0 goes to the second group, only r = DDTotal (1) reaches the fallback.
    LoadParams({{"Poison_Gold", "5,0;7,1"}});
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[ParamHelper::Instance().GetDeadDiamondCount()];
    EXPECT_EQ(seen.size(), 2u);
    // The two possible draws should come up about 200 times each in 400 rounds, so a floor of 100
    // leaves wide room for chance.
    EXPECT_GT(seen[5], 100);
    EXPECT_GT(seen[7], 100);
}

TEST_F(SaveTest, AMissingOrBrokenDiamondTableDropsNothingAndIsReportedOnce) {
    // The null entry stands for no row at all. In the second value one good group does not save
    // the table, and the third has no weights.
    for (const char* value : {static_cast<const char*>(nullptr), "1,50;oops", "1;2"}) {
        // Each case is a run of its own: the helper lives with the engine.
        StopEngine();
        StartEngine();
        log.Clear();
        if (value) LoadParams({{"Poison_Gold", value}});
        else LoadParams({});
        EXPECT_EQ(ParamHelper::Instance().GetDeadDiamondCount(), 0);
        EXPECT_EQ(ParamHelper::Instance().GetDeadDiamondCount(3), 0);
        ASSERT_EQ(log.Errors().size(), 1u) << (value ? value : "(none)");
        EXPECT_NE(log.Errors()[0].find("'Poison_Gold'"), std::string::npos) << log.Errors()[0];
    }
}

}  // namespace
}  // namespace tw::savetest
