// Boosts, tools, auto-merge and the upgrade badge of the main screen, in the real game booted
// headless on a seeded save with the wall clock pinned: timers rebuilt from stored start times,
// tools armed and released through the real UI and the sea, the auto-merge offer and its timer.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "engine/Image.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/AutoCombineForm.h"
#include "framework/EventPool.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::game {
namespace {

using T = GameFormEvent::GameFormEventType;
const DateTime kStart = *DateTime::FromParts(2026, 5, 1, 12, 0, 0);
// Set this before building a BoostRun: the form works out the time left on its timers while it
// opens. It stays fixed during a run, so countdowns there advance with the frames and not with
// this clock.
DateTime s_Now = kStart;  // what the game reads as now; a test moves it between runs

const char* kAutoButton = "GameForm/Panel_Bottom/Image_CombineBG/Panel_Function/Button_Auto";
const char* kElecButton = "GameForm/Item/Image_ItemBase1/Image_Item1";
const char* kLaserButton = "GameForm/Item/Image_ItemBase2/Image_Item2";
const char* kWeakButton = "GameForm/Item/Image_ItemBase3/Image_Item3";
// Script lines use absolute frame numbers, so a test adds its offsets to this. The BoostRun
// constructor demands that the form is open before frame 180, which leaves at least 20 frames
// before the first tap.
constexpr int kScriptStart = 200;  // the main screen is open well before

// Level 8-1: all three tools are unlocked at their first level, no tutorial step is pending.
void Playing(PersistentDataComponent& d) {
    d.SetCurrentLevel(8, 1);
    d.SetDiamondCount(100);
    d.SetCoinCount(BigInteger(0));
}

// Boots the game, seeds the loaded save and stops when the main screen opens. A constructor cannot
// report failure to the test, so each test asserts ok before it touches the form. Passing a
// dataDir lets two runs in a row share one save.
class BoostRun : public tw::test::GameRun {
public:
    explicit BoostRun(const SaveSeed& seed, const std::string& script = "", app::AdsMode ads = app::AdsMode::Ask,
                      const tw::test::fs::path& dataDir = {})
        : GameRun(tw::test::RunOptions().ScriptText(script).Seed(7).Ads(ads).DataDir(dataDir)) {
        // The clock is pinned before Boot, so nothing in the boot or the form's opening reads the
        // real time.
        DateTime::SetNowProvider([] { return s_Now; });
        ok = Boot() && UntilSaveReady();
        if (!ok) return;
        // The defaults go in before the seed, so a seed can override them, as the tests with
        // another level or 29 diamonds do. They are also written again when a run reopens an
        // earlier save, but they leave the stored timer dates alone.
        Playing(Data());
        // The seed is optional: a run that continues from an existing save passes an empty
        // function.
        if (seed) seed(Data());
        // Stops in the frame the form opened in: each timer has taken its first step, no other.
        ok = RunUntil([this] { return Form() != nullptr; }, 300) && FrameIndex() < kScriptStart - 20;
    }
    ~BoostRun() {
        // This body runs before the base class is destroyed, so the game has to be finished here;
        // left to the base, it would shut down after the clock was released.
        runner().Finish();  // with the pinned clock still in place
        // The provider is process-wide, so it is reset for whatever test runs next.
        DateTime::SetNowProvider({});
    }
    PersistentDataComponent& Data() const { return *GameEntry::PersistentData; }
    GameForm& F() const { return *Form(); }
    // Hides the base version, which counts absolute frames: RunTo(5) here runs to frame 205.
    void RunTo(int scriptOffset) { GameRun::RunTo(kScriptStart + scriptOffset); }
    // The tool-use analytics records sent so far.
    std::vector<std::string> ToolItemRecords() const {
        std::vector<std::string> out;
        // Matches the raw JSON text, so it depends on the records being written without a space
        // after the colon.
        for (const std::string& line : AnalyticsLines())
            if (line.find("\"key\":\"TW_item\"") != std::string::npos) out.push_back(line);
        return out;
    }
    // True if the form is open, still loading, or was asked for and failed to open. The check is
    // thus about the request, and holds even where the form itself cannot be opened.
    bool Requested(const std::string& asset) const {
        for (const std::string& m : log.Errors())
            if (m.starts_with("Open UI form '" + asset + "' failed")) return true;
        return GameEntry::UI->HasUIForm(asset) || GameEntry::UI->IsLoadingUIForm(asset);
    }

    // As a member it is built after the base class but before the constructor body, so it covers
    // everything logged from Boot onwards.
    tw::test::LogCapture log;
    // Stays false if the boot fails, the save does not get ready, or the form is not open in time.
    bool ok = false;
};

// Fires a GameFormEvent inside the next frame's sequence phase, as the forms and the sea do.
class InFrame : public SequenceHost {
public:
    // Blocks until the event has been fired, at most 5 frames, so the tests can use it as a plain
    // statement. They still run one or more frames afterwards before checking the effect.
    InFrame(BoostRun& run, T type, std::any extra = {}) {
        StartSequence(Co(type, std::move(extra), &m_Done));
        EXPECT_TRUE(run.RunUntil([this] { return m_Done; }, 5));
    }

private:
    // Static and with its arguments by value, so the sequence owns the event data; done is its
    // only link back to the host.
    static Task Co(T type, std::any extra, bool* done) {
        co_await NextFrame();
        auto e = GameEntry::Event->Acquire<GameFormEvent>();
        e->EventType = type;
        e->ExtraData = std::move(extra);
        GameEntry::Event->Fire(nullptr, std::move(e));
        *done = true;
    }
    bool m_Done = false;
};

// A start time as an earlier run would have stored it.
void StoreDate(PersistentDataComponent& d, const char* key, const DateTime& at) { d.SetStringValue(key, at.ToString()); }

// A null object counts as not shown, and so does an active one under an inactive parent. Where a
// missing object must not pass for a hidden one, check the pointer first.
bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

// --- boosts ---------------------------------------------------------------------------------------

struct BoostCase {
    const char* name;
    // Writes the boost's start time into the save. The accessors below take the form as an
    // argument because each run builds a new one, while this table lives for the whole process.
    std::function<void(PersistentDataComponent&, DateTime)> store;
    std::function<tw::Text*(GameForm&)> text;
    std::function<tw::Image*(GameForm&)> bar;
    std::function<tw::Button*(GameForm&)> button;
    // Reads the global that the rest of the game acts on, so the effect is checked apart from what
    // the form displays.
    std::function<bool()> flagOn;
};

// The tests pick entries by position: 0 is double earning, 1 more fish, 2 double bullet. Keep this
// order when adding one.
const std::vector<BoostCase>& Boosts() {
    static const std::vector<BoostCase> cases = {
        {"double earning", [](PersistentDataComponent& d, DateTime at) { StoreDate(d, PersistentDataComponent::kEarningSetTime, at); },
         [](GameForm& f) { return f.DoubleEarningText; }, [](GameForm& f) { return f.DoubleEarningSlider; },
         [](GameForm& f) { return f.DoubleEarningButton; }, [] { return Global::DoubleEarning == 2; }},
        {"more fish", [](PersistentDataComponent& d, DateTime at) { StoreDate(d, PersistentDataComponent::kMoreFishSetTime, at); },
         [](GameForm& f) { return f.MoreFishText; }, [](GameForm& f) { return f.MoreFishSlider; },
         [](GameForm& f) { return f.MoreFishButton; }, [] { return Global::MoreFish; }},
        {"double bullet", [](PersistentDataComponent& d, DateTime at) { StoreDate(d, PersistentDataComponent::kDoubleBulletSetTime, at); },
         [](GameForm& f) { return f.FireDurationText; }, [](GameForm& f) { return f.FireDurationSlider; },
         [](GameForm& f) { return f.FireDurationButton; }, [] { return Global::ShortFireDuration; }},
    };
    return cases;
}

TEST(Boosts, ResumeFromTheStoredStartTimeAndEndWithTheirFlagsCleared) {
    // The first step is already taken when the run stops, so the text is a second below the time
    // left. Started 100 s ago, a 300 s boost has 200 s left: it shows 3:19 and a bar at 200/300.
    // At 119 of 120 s one second is left, shown as 0:00 with the boost still on. At exactly 300 of
    // 300 s it is over.
    struct Case {
        int boost;  // index into Boosts()
        int ago;
        const char* text;  // after the open's frame
        float fill;
    };
    // Double earnings 300 s, more fish and double bullets 120 s (the shipped parameters).
    for (const Case& c : {Case{0, 100, "3:19", 2.0f / 3}, Case{1, 30, "1:29", 0.75f}, Case{2, 119, "0:00", 0.008f},
                          Case{0, 300, "", 0}, Case{2, 5000, "", 0}}) {
        const BoostCase& b = Boosts()[static_cast<std::size_t>(c.boost)];
        SCOPED_TRACE(std::string(b.name) + " " + std::to_string(c.ago));
        s_Now = kStart;
        BoostRun run([&](PersistentDataComponent& d) { b.store(d, kStart.AddSeconds(-c.ago)); });
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        // An empty text in the table marks a boost that has run out, which also means flag off,
        // button usable and bar empty.
        const bool running = c.text[0] != '\0';
        EXPECT_EQ(b.text(f)->text(), c.text);
        EXPECT_NEAR(b.bar(f)->Fill(), c.fill, 0.01f);
        EXPECT_EQ(b.flagOn(), running);
        EXPECT_EQ(b.button(f)->interactable, !running);
        if (c.ago == 119) {
            // The pinned clock does not move here, so it is the frames that carry the countdown to
            // its end.
            run.Run(40);  // the last second runs out
            EXPECT_EQ(b.text(f)->text(), "");
            EXPECT_EQ(b.bar(f)->Fill(), 0);
            EXPECT_FALSE(b.flagOn());
            EXPECT_TRUE(b.button(f)->interactable);
        }
    }
    // The last case was a boost long over. The multiplier must then rest at 1, since it is a
    // factor and not an on/off flag.
    EXPECT_EQ(Global::DoubleEarning, 1);
}

TEST(Boosts, DoubleEarningReturnsToOneWhenItEnds) {
    s_Now = kStart;
    // 298 of 300 s have passed, so two seconds are left and the first step shows 0:01.
    BoostRun run([](PersistentDataComponent& d) { StoreDate(d, PersistentDataComponent::kEarningSetTime, kStart.AddSeconds(-298)); });
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(Global::DoubleEarning, 2);
    EXPECT_EQ(run.F().DoubleEarningText->text(), "0:01");
    run.Run(70);
    EXPECT_EQ(Global::DoubleEarning, 1);
    EXPECT_EQ(run.F().DoubleEarningText->text(), "");
}

TEST(Boosts, AnOfferEventStartsTheTimerAndItSurvivesARestartWithItsRemainingTime) {
    struct Case {
        T type;
        int boost;
        const char* afterRestart;  // 100 s later, after the open's frame
    };
    for (const Case& c : {Case{T::DoubleEarning, 0, "3:19"}, Case{T::MoreFish, 1, "0:19"},
                          Case{T::DoubleBullet, 2, "0:19"}}) {
        const BoostCase& b = Boosts()[static_cast<std::size_t>(c.boost)];
        SCOPED_TRACE(b.name);
        // Declared outside both runs, so the folder outlives the first one and the second finds
        // its save there.
        tw::test::TempDir save("boost-save");
        s_Now = kStart;
        {
            BoostRun run({}, "", app::AdsMode::Ask, save.path());
            ASSERT_TRUE(run.ok);
            // The flags are globals that survive from one case to the next, so this also checks
            // that a new run starts with the boost off.
            EXPECT_FALSE(b.flagOn());
            InFrame(run, c.type);
            run.Run(2);
            EXPECT_TRUE(b.flagOn());
            EXPECT_FALSE(b.button(run.F())->interactable);
            EXPECT_NE(b.text(run.F())->text(), "");
        }
        // Time passes only between the runs. After 100 s the 300 s boost has 200 s left and shows
        // 3:19; the 120 s ones have 20 s left and show 0:19.
        s_Now = kStart.AddSeconds(100);
        // No seed here: the start time must come from what the first run saved.
        BoostRun again({}, "", app::AdsMode::Ask, save.path());
        ASSERT_TRUE(again.ok);
        EXPECT_EQ(b.text(again.F())->text(), c.afterRestart);
        EXPECT_TRUE(b.flagOn());
    }
}

TEST(DiamondBonus, HidesTheButtonForItsCooldownAndShowsTheTip) {
    s_Now = kStart;
    BoostRun run({});
    ASSERT_TRUE(run.ok);
    GameForm& f = run.F();
    ASSERT_TRUE(Shown(f.DiamondBonusButton->gameObject()));
    // Counted as a difference, so tips shown earlier in the run do not matter.
    const int tips = run.CountShown("DeadDiamondTip");
    InFrame(run, T::DiamondBonus);
    run.Run(2);
    EXPECT_FALSE(Shown(f.DiamondBonusButton->gameObject()));
    EXPECT_EQ(run.CountShown("DeadDiamondTip"), tips + 1);
    // The stored date is the start of the wait, not its end; the next test rebuilds the wait from
    // it.
    EXPECT_EQ(run.Data().GetDiamondBonusDate(), kStart);
    // The diamonds are the offer form's to credit.
    EXPECT_EQ(run.Data().GetDiamondCount(), 100);
}

TEST(DiamondBonus, ComesBackWhenItsStoredWaitRunsOut) {
    // "DiamondExchange_CDTime" is 600 s.
    for (auto [ago, shown] : {std::pair{599, false}, {600, true}, {10, false}}) {
        SCOPED_TRACE(ago);
        s_Now = kStart;
        BoostRun run([ago = ago](PersistentDataComponent& d) { StoreDate(d, PersistentDataComponent::kDiamondBonusTime, kStart.AddSeconds(-ago)); });
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(Shown(run.F().DiamondBonusButton->gameObject()), shown);
        if (ago == 599) {
            run.Run(40);
            EXPECT_TRUE(Shown(run.F().DiamondBonusButton->gameObject()));
        }
    }
}

// --- tools ----------------------------------------------------------------------------------------

TEST(Tools, CooldownRebuiltFromTheStoredReleaseTimeAndTheRingReturnsAtTheEnd) {
    // The text is again a second below the time left. The net at 0 of 90 s shows 1:29, at 89 s it
    // shows 0:00, and at 91 s the cooldown is over and the text empty. The laser at 60 of 120 s
    // shows 0:59, the weakening tool at 1 of 100 s shows 1:38.
    struct Case {
        const char* key;
        int ago;
        const char* text;
    };
    // Level-1 cooldowns: electric net 90 s, laser 120 s, weakening 100 s.
    for (const Case& c : {Case{PersistentDataComponent::kElecNetSetTime, 0, "1:29"},
                          Case{PersistentDataComponent::kElecNetSetTime, 89, "0:00"},
                          Case{PersistentDataComponent::kElecNetSetTime, 91, ""},
                          Case{PersistentDataComponent::kLaserSetTime, 60, "0:59"},
                          Case{PersistentDataComponent::kWeakSetTime, 1, "1:38"}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.ago));
        s_Now = kStart;
        BoostRun run([&](PersistentDataComponent& d) { StoreDate(d, c.key, kStart.AddSeconds(-c.ago)); });
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        // As a std::string the key is compared by its text; two char pointers would be compared by
        // address.
        const std::string key = c.key;
        GameObject* block = key == PersistentDataComponent::kElecNetSetTime ? f.EleCdBlock
                            : key == PersistentDataComponent::kLaserSetTime ? f.LaserCDBlock
                                                                            : f.WeakCDBlock;
        GameObject* ring = key == PersistentDataComponent::kElecNetSetTime ? f.ElecCircle
                           : key == PersistentDataComponent::kLaserSetTime ? f.LaserCircle
                                                                           : f.WeakCircle;
        tw::Text* text = key == PersistentDataComponent::kElecNetSetTime ? f.ElecCdText
                         : key == PersistentDataComponent::kLaserSetTime ? f.LaserCDText
                                                                         : f.WeakCDText;
        const bool cooling = c.text[0] != '\0';
        EXPECT_EQ(text->text(), c.text);
        // Block and ring are opposites here: the block covers a tool that is cooling down, the
        // ring marks one that is ready.
        EXPECT_EQ(Shown(block), cooling);
        EXPECT_EQ(Shown(ring), !cooling);
        if (c.ago == 89) {
            // Runs out the one second left and checks that the countdown itself swaps the block
            // for the ring, without the form being opened again.
            run.Run(40);
            EXPECT_FALSE(Shown(block));
            EXPECT_TRUE(Shown(ring));
            EXPECT_EQ(text->text(), "");
        }
    }
}

TEST(Tools, ButtonsShowOnlyOnceTheirUpgradeIsUnlocked) {
    struct Case {
        int level, sub;
        bool elec, laser, weak;
    };
    // First rows unlock at 2-3, 4-3 and 7-3.
    for (const Case& c : {Case{1, 1, false, false, false}, Case{2, 3, true, false, false}, Case{4, 3, true, true, false},
                          Case{7, 3, true, true, true}}) {
        SCOPED_TRACE(c.level * 100 + c.sub);
        s_Now = kStart;
        // Overrides the default level 8-1, at which all three tools are unlocked.
        BoostRun run([&](PersistentDataComponent& d) { d.SetCurrentLevel(c.level, c.sub); });
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        EXPECT_EQ(Shown(f.ElecToolButton->gameObject()), c.elec);
        EXPECT_EQ(Shown(f.LaserToolButton->gameObject()), c.laser);
        EXPECT_EQ(Shown(f.WeakToolButton->gameObject()), c.weak);
        // The return value tells whether the net is unlocked, so it has to agree with the button.
        EXPECT_EQ(f.UpdateElecNet(), c.elec);
    }
}

TEST(Tools, LaserCooldownCutMakesItReadyAtOnceAndAcrossARestart) {
    tw::test::TempDir save("laser-save");
    s_Now = kStart;
    {
        // The cooldown starts at the pinned now, so the full 120 s are still to run when the cut
        // comes.
        BoostRun run([](PersistentDataComponent& d) { d.SetLaserDate(kStart); }, "", app::AdsMode::Ask, save.path());
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        ASSERT_TRUE(Shown(f.LaserCDBlock));
        ASSERT_TRUE(Shown(f.EleCdBlock) == false);
        // The extra value 2 selects the laser; the next test covers the other values.
        InFrame(run, T::ReduceCD, 2);
        run.Run(1);
        EXPECT_FALSE(Shown(f.LaserCDBlock));
        EXPECT_TRUE(Shown(f.LaserCircle));
        EXPECT_EQ(f.LaserCDText->text(), "");
        // MinValue stands for no cooldown. Storing it is what lets the cut survive the restart
        // below.
        EXPECT_EQ(run.Data().GetLaserDate(), DateTime::MinValue);
        run.Run(30);
        EXPECT_FALSE(Shown(f.LaserCDBlock));  // the stopped countdown does not come back
    }
    // Only 5 of the 120 s have passed, so a laser date left in the save would still show the
    // block.
    s_Now = kStart.AddSeconds(5);
    BoostRun again({}, "", app::AdsMode::Ask, save.path());
    ASSERT_TRUE(again.ok);
    EXPECT_FALSE(Shown(again.F().LaserCDBlock));
    EXPECT_TRUE(Shown(again.F().LaserCircle));
}

TEST(Tools, CooldownCutIndexPicksTheTool) {
    // 1 electric net, 2 laser, anything else the weakening poison.
    for (auto [index, which] : {std::pair{1, 0}, {2, 1}, {3, 2}, {7, 2}}) {
        SCOPED_TRACE(index);
        s_Now = kStart;
        // All three cool down at first, so the check can tell that exactly one was freed and the
        // other two were left alone.
        BoostRun run([](PersistentDataComponent& d) {
            d.SetElecNetDate(kStart);
            d.SetLaserDate(kStart);
            d.SetWeakDate(kStart);
        });
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        InFrame(run, T::ReduceCD, index);
        run.Run(1);
        GameObject* blocks[] = {f.EleCdBlock, f.LaserCDBlock, f.WeakCDBlock};
        // Only the chosen tool may have lost its block.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Shown(blocks[k]), k != which) << k;
    }
}

TEST(Tools, ArmOnAPressReleaseOnTheSeaThenCoolDown) {
    // firstText follows from the level-1 cooldowns of 90, 120 and 100 s, less the first step. The
    // laser has no entity name, so its entity count is not checked.
    struct Case {
        const char* button;
        const char* entity;  // what the sea shows where it was touched
        std::function<bool()> armed;
        const char* firstText;
        const char* record;
    };
    for (const Case& c :
         {Case{kElecButton, "ShockNet", [] { return Global::ElecToolReady; }, "1:29", R"({"TW_Id":12,"TW_Chap":"8-1"})"},
          Case{kLaserButton, nullptr, [] { return Global::LaserToolReady; }, "1:59", R"({"TW_Id":13,"TW_Chap":"8-1"})"},
          Case{kWeakButton, "Radiation", [] { return Global::WeakToolReady; }, "1:39", R"({"TW_Id":14,"TW_Chap":"8-1"})"}}) {
        SCOPED_TRACE(c.button);
        s_Now = kStart;
        // The button is tapped at frame 200 and the sea touched at 210 and let go at 211. The test
        // looks at frame 205, when the tool is armed, and at 213, when it has been released.
        const std::string script = std::to_string(kScriptStart) + " tap " + c.button + "\n" +
                                   std::to_string(kScriptStart + 10) + " down 540 700\n" +
                                   std::to_string(kScriptStart + 11) + " up 540 700\n";
        BoostRun run([](PersistentDataComponent& d) { d.SetCannonLevelBySlotIndex(1, 3); }, script);
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        const std::string button = c.button;
        tw::Button* b = button == kElecButton ? f.ElecToolButton : button == kLaserButton ? f.LaserToolButton : f.WeakToolButton;
        GameObject* block = button == kElecButton ? f.EleCdBlock : button == kLaserButton ? f.LaserCDBlock : f.WeakCDBlock;
        GameObject* ring = button == kElecButton ? f.ElecCircle : button == kLaserButton ? f.LaserCircle : f.WeakCircle;
        tw::Text* text = button == kElecButton ? f.ElecCdText : button == kLaserButton ? f.LaserCDText : f.WeakCDText;
        // The count is taken before the script's first tap, so the check below sees only what the
        // release adds.
        const int shownBefore = c.entity ? run.CountShown(c.entity) : 0;
        run.RunTo(5);
        EXPECT_TRUE(c.armed());
        EXPECT_FALSE(b->interactable);
        EXPECT_FALSE(Shown(ring));
        EXPECT_FALSE(Shown(block));
        // The record is sent by the arming press: it is already there before the sea is touched.
        ASSERT_EQ(run.ToolItemRecords().size(), 1u);
        EXPECT_NE(run.ToolItemRecords()[0].find(c.record), std::string::npos) << run.ToolItemRecords()[0];
        // Past the touch on the sea: the tool is no longer armed, its button works again and the
        // cooldown has started.
        run.RunTo(13);
        EXPECT_FALSE(c.armed());
        if (c.entity) {
            EXPECT_EQ(run.CountShown(c.entity), shownBefore + 1);
        }
        // The button stays usable during the cooldown, unlike the boost buttons, because a press
        // then leads to the offer checked below.
        EXPECT_TRUE(b->interactable);
        EXPECT_TRUE(Shown(block));
        EXPECT_FALSE(Shown(ring));
        EXPECT_EQ(text->text(), c.firstText);
        // A press while it cools down offers the cooldown cut instead of arming it again.
        run.Click(b->gameObject());
        run.Run(2);
        EXPECT_FALSE(c.armed());
        EXPECT_TRUE(run.Requested("Game/UI/UIForms/ReduceCDForm.json"));
    }
}

TEST(Tools, LevelUpRereadsTheCooldownForTheNextCountdown) {
    s_Now = kStart;
    BoostRun run({});
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.F().ElecCD, 90);
    // Changing the level alone is not what is tested; the event after it makes the form read the
    // cooldown again, from 90 down to 80 s.
    run.Data().SetElectrifiedLevel(3);
    InFrame(run, T::EleNetLevelup);
    run.Run(1);
    EXPECT_EQ(run.F().ElecCD, 80);
    // The laser keeps its level-1 cooldown, so the net's level does not leak into another tool.
    EXPECT_EQ(GameForm::GetToolCDTime(DRUpgrade::UpCategory::Laser), 120);
}

// --- auto-merge -----------------------------------------------------------------------------------

TEST(AutoMerge, PicksTheLowestLevelWithTwoAndNeverTheTopLevel) {
    // Works on plain maps and needs no running game. With levels 2 and 6 twice each, the 2s win,
    // and slots 4 and 9 come back as (9, 4), the higher index first. With a top level of 5 the two
    // 5s are passed over, and a lone 4 has no partner, so there is no pair.
    struct Case {
        std::map<int, int> board;  // index -> level
        int maxLevel;
        std::optional<std::pair<int, int>> pair;  // (second, first)
    };
    for (const Case& c : {Case{{{0, 3}, {1, 3}, {2, 5}, {3, 5}}, 5, std::pair{1, 0}},
                          Case{{{0, 4}, {2, 5}, {3, 5}}, 5, std::nullopt},
                          Case{{{4, 2}, {7, 6}, {9, 2}, {11, 6}}, 10, std::pair{9, 4}},
                          Case{{{0, 7}, {5, 9}, {6, 7}, {8, 9}}, 10, std::pair{6, 0}},
                          Case{{{0, 1}}, 10, std::nullopt},
                          Case{{}, 10, std::nullopt}}) {
        EXPECT_EQ(GameForm::NextAutoMergePair(c.board, c.maxLevel), c.pair);
    }
}

// The stored board levels of slots 0..3.
std::vector<int> Board(PersistentDataComponent& d) {
    // Reads the saved levels, not the cannons on screen; 0 is an empty slot.
    return {d.GetCannonLevelByIndex(0), d.GetCannonLevelByIndex(1), d.GetCannonLevelByIndex(2),
            d.GetCannonLevelByIndex(3)};
}

TEST(AutoMerge, RunningTimerMergesTheLowerPairFirstAndLeavesTopLevelCannons) {
    s_Now = kStart;
    BoostRun run([](PersistentDataComponent& d) {
        // 10 of the 180 s have passed, so 170 s are left and the text shows 2:49 after its first
        // step.
        StoreDate(d, PersistentDataComponent::kAutoComTime, kStart.AddSeconds(-10));
        d.SetCannonMaxLevel(5);
        for (auto [i, level] : {std::pair{0, 3}, {1, 3}, {2, 100}, {3, 100}}) d.SetCannonLevelByIndex(i, level);
    });
    ASSERT_TRUE(run.ok);
    GameForm& f = run.F();
    EXPECT_FALSE(f.AutoCompoundButton->interactable);
    EXPECT_EQ(f.AutoComTickText->text(), "2:49");
    // The first merge is already under way when the form has opened; the flag drops once it is
    // done.
    EXPECT_TRUE(f.InCompound);
    run.Run(30);
    // The two level-3 cannons become one of level 4 in the lower slot, and slot 1 is emptied.
    EXPECT_EQ(Board(run.Data()), (std::vector<int>{4, 0, 100, 100}));
    EXPECT_FALSE(f.InCompound);
    run.Run(60);  // nothing more to merge: level 100 is the top
    EXPECT_EQ(Board(run.Data()), (std::vector<int>{4, 0, 100, 100}));
    // Batteries is keyed by board index and holds just the occupied slots: 0, 2 and 3 remain.
    ASSERT_EQ(f.Batteries.size(), 3u);
    EXPECT_TRUE(f.Batteries.count(0));
}

TEST(AutoMerge, OfferBoughtWithAVideoOrDiamondsStartsMerging) {
    struct Case {
        app::AdsMode ads;
        const char* press;
        int diamondsAfter;
    };
    // The video leaves the 100 diamonds untouched, while the diamond button takes the price of 30
    // and leaves 70.
    for (const Case& c : {Case{app::AdsMode::Complete, "@AdButton", 100}, Case{app::AdsMode::Ask, "@DiamondButton", 70}}) {
        SCOPED_TRACE(c.press);
        s_Now = kStart;
        const std::string script = std::to_string(kScriptStart) + " tap " + kAutoButton + "\n" +
                                   std::to_string(kScriptStart + 30) + " tap " + c.press + "\n";
        BoostRun run(
            [](PersistentDataComponent& d) {
                d.SetCannonLevelByIndex(0, 2);
                d.SetCannonLevelByIndex(3, 2);
            },
            script, c.ads);
        ASSERT_TRUE(run.ok);
        // Five frames before the scripted press on the offer, so the form can be checked while it
        // is still open.
        run.RunTo(25);
        auto* form = run.OpenForm<AutoCombineForm>(UIFormId::AutoCombineForm);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->DurationText->text(), "(180s)");
        EXPECT_EQ(form->DiamondText->text(), "30");
        EXPECT_FALSE(Shown(form->DiamondBlock));
        // The stored start time is the sign that the purchase went through. The limit is generous
        // because the video and the diamond path need not take the same number of frames.
        ASSERT_TRUE(run.RunUntil([&] { return run.Data().GetAutoComTime() == kStart; }, 600));
        run.Run(60);
        EXPECT_EQ(run.Data().GetDiamondCount(), c.diamondsAfter);
        // The level-2 cannons of slots 0 and 3 meet in slot 0 as level 3, so the pair need not be
        // adjacent.
        EXPECT_EQ(Board(run.Data()), (std::vector<int>{3, 0, 0, 0}));
        EXPECT_EQ(run.OpenForm<AutoCombineForm>(UIFormId::AutoCombineForm), nullptr);
        // A running merge timer keeps the button from opening the offer again.
        EXPECT_FALSE(run.F().AutoCompoundButton->interactable);
    }
}

TEST(AutoMerge, TooFewDiamondsShowTheBlockAndAPressBuysNothing) {
    s_Now = kStart;
    const std::string script = std::to_string(kScriptStart) + " tap " + kAutoButton + "\n" +
                               std::to_string(kScriptStart + 30) + " tap @DiamondButton\n";
    // One diamond short of the price of 30, to test the limit itself.
    BoostRun run([](PersistentDataComponent& d) { d.SetDiamondCount(29); }, script);
    ASSERT_TRUE(run.ok);
    // Thirty frames after the scripted press, enough for a purchase to have shown its effect.
    run.RunTo(60);
    auto* form = run.OpenForm<AutoCombineForm>(UIFormId::AutoCombineForm);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Shown(form->DiamondBlock));
    EXPECT_EQ(run.Data().GetDiamondCount(), 29);
    // MinValue means that no merge timer was started, and the button below stays usable for
    // another try.
    EXPECT_EQ(run.Data().GetAutoComTime(), DateTime::MinValue);
    EXPECT_TRUE(run.F().AutoCompoundButton->interactable);
}

// --- the form as a whole --------------------------------------------------------------------------

TEST(GameFormEvents, TypeTwoAndUnknownTypesChangeNothing) {
    for (int type : {2, 3, 99, -1}) {
        SCOPED_TRACE(type);
        s_Now = kStart;
        BoostRun run({});
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        // Turns the stored dates, the global flags and part of what the form shows into strings,
        // so one comparison covers them all and a failure prints the entry that differs. No timer
        // is running in this save, so the frames in between change nothing by themselves.
        auto snapshot = [&] {
            PersistentDataComponent& d = run.Data();
            return std::vector<std::string>{
                d.GetEarningDate().ToString(), d.GetMoreFishDate().ToString(), d.GetDoubleBulletDate().ToString(),
                d.GetAutoComTime().ToString(), d.GetDiamondBonusDate().ToString(), d.GetElecNetDate().ToString(),
                d.GetLaserDate().ToString(), d.GetWeakDate().ToString(), std::to_string(Global::DoubleEarning),
                std::to_string(Global::MoreFish), std::to_string(Global::ShortFireDuration),
                f.DoubleEarningText->text(), f.ElecCdText->text(), f.AutoComTickText->text(),
                std::to_string(Shown(f.EleCdBlock)), std::to_string(Shown(f.DiamondBonusButton->gameObject())),
                std::to_string(f.Batteries.size())};
        };
        const auto before = snapshot();
        // The extra value 2 would pick the laser in a cooldown cut, so the event carries usable
        // data and must be ignored for its type alone.
        InFrame(run, static_cast<T>(type), 2);
        run.Run(3);
        EXPECT_EQ(snapshot(), before);
    }
}

TEST(GameForm, ReopeningNeverDoublesAButtonsHandler) {
    s_Now = kStart;
    BoostRun run({});
    ASSERT_TRUE(run.ok);
    // Two rounds of closing and opening: handlers added on each opening without being removed
    // would add up to three.
    for (int i = 0; i < 2; ++i) {
        fw::UIForm* form = GameEntry::UI->GetUIForm("Game/UI/UIForms/GameForm.json");
        ASSERT_NE(form, nullptr);
        GameEntry::UI->CloseUIForm(form);
        UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::GameForm);
        ASSERT_TRUE(run.RunUntil([&] { return run.Form() != nullptr; }, 120));
    }
    // Taken only after the last opening, so the checks look at the form now on screen.
    GameForm& f = run.F();
    for (tw::Button* b : {f.DiamondBonusButton, f.FireDurationButton, f.DoubleEarningButton, f.MoreFishButton,
                          f.ElecToolButton, f.LaserToolButton, f.WeakToolButton, f.AutoCompoundButton})
        EXPECT_EQ(b->onClick.Count(), 1u) << b->gameObject()->name();
    // The same rule seen from outside: one click on the net's button must send one record.
    run.Click(f.ElecToolButton->gameObject());
    run.Run(2);
    EXPECT_EQ(run.ToolItemRecords().size(), 1u);
}

TEST(GameForm, FlightTargetsAreTheToolAndUpgradeButtons) {
    s_Now = kStart;
    BoostRun run({});
    ASSERT_TRUE(run.ok);
    GameForm& f = run.F();
    auto at = [](tw::Button* b) { return b->gameObject()->transform().Position(); };
    EXPECT_EQ(f.GetUpgradeButtonPosition(), at(f.UpgradeButton));
    EXPECT_EQ(f.GetToolButtonPosition(DRUpgrade::UpCategory::Laser), at(f.LaserToolButton));
    EXPECT_EQ(f.GetToolButtonPosition(DRUpgrade::UpCategory::Electrified), at(f.ElecToolButton));
    EXPECT_EQ(f.GetToolButtonPosition(DRUpgrade::UpCategory::PolluteWeak), at(f.WeakToolButton));
    // Hurt is not a tool and has no button of its own, so it falls back to the weakening tool's
    // button.
    EXPECT_EQ(f.GetToolButtonPosition(DRUpgrade::UpCategory::Hurt), at(f.WeakToolButton));
    // If the buttons shared one position, the comparisons above would pass whichever button was
    // picked; this and the next check rule that out for the laser, the net and the upgrade button.
    EXPECT_NE(at(f.LaserToolButton), at(f.ElecToolButton));
    EXPECT_NE(f.GetUpgradeButtonPosition(), Vec3{});
}

TEST(GameForm, TheSaleButtonShowsTheSaleTipForAMoment) {
    s_Now = kStart;
    BoostRun run({});
    ASSERT_TRUE(run.ok);
    GameForm& f = run.F();
    ASSERT_FALSE(Shown(f.SaleTipPanel));
    run.Click(f.SaleButton->gameObject());
    run.Run(10);
    EXPECT_TRUE(Shown(f.SaleTipPanel));
    // The tip goes away by itself, without a second press.
    run.RunSeconds(3);
    EXPECT_FALSE(Shown(f.SaleTipPanel));
}

TEST(UpgradeBadge, FollowsWhatThePlayerCanAfford) {
    s_Now = kStart;
    BoostRun run([](PersistentDataComponent& d) {
        // With the diamonds set to 0 as well, the coins alone decide whether the badge shows.
        d.SetCurrentLevel(1, 2);  // the first damage upgrade (232 coins) opens at 1-2
        d.SetDiamondCount(0);
    });
    ASSERT_TRUE(run.ok);
    GameForm& f = run.F();
    // Shown treats null as hidden, so without this a missing badge would pass the next check.
    ASSERT_NE(f.UpgradeTip, nullptr);
    EXPECT_FALSE(Shown(f.UpgradeTip));
    // Coins for the first damage upgrade: the badge shows on the resource change.
    run.Data().SetCoinCount(BigInteger(1000000));
    // No event is fired by the test: the change of the coins alone has to reach the badge within
    // two frames.
    run.Run(2);
    EXPECT_TRUE(GameForm::BaseTip(BigInteger(1000000)));
    EXPECT_TRUE(Shown(f.UpgradeTip));
    // Takes the coins away again, to show that the badge is switched off as well as on.
    run.Data().SetCoinCount(BigInteger(0));
    run.Run(2);
    EXPECT_FALSE(Shown(f.UpgradeTip));
}

}  // namespace
}  // namespace tw::game
