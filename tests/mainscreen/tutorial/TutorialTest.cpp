// The first-run tutorial on the real game: the hands, the mask and its hole, and every step passed
// the way a player would pass it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/DataTables/DRChapter.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/GuideProgress.h"
#include "core/PersistentDataComponent.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/GuideHelper.h"
#include "mainscreen/GuideMaskForm.h"
#include "support/GameRun.h"

using namespace tw;
using namespace tw::game;
using tw::test::GameRun;
using tw::test::RunOptions;

namespace {

constexpr int kScriptStart = 200;  // the main screen is open well before

PersistentDataComponent& Data() { return *GameEntry::PersistentData; }
int Stored() { return GuideProgress::StoredStep(Data()); }

// Hands anywhere under the main screen.
int HandCount(GameRun& run) {
    int n = 0;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (o->name() == "Guide_Hand" && !o->IsDestroyed()) ++n;
        for (std::size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    if (GameForm* f = run.Form()) walk(f->CachedObject());
    return n;
}

int GuideRecords(GameRun& run) {
    int n = 0;
    for (const std::string& line : run.AnalyticsLines())
        if (line.find("\"key\":\"TW_Guide\"") != std::string::npos) ++n;
    return n;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

GuideMaskForm* Mask(GameRun& run) { return run.OpenForm<GuideMaskForm>(UIFormId::GuideMaskForm); }

GameForm* StartAt(GameRun& run, int stored, const GameRun::SaveSeed& more = {}) {
    return run.Start([&](PersistentDataComponent& d) {
        d.SetIntValue(GuideProgress::SeqGuideKey, stored);
        if (more) more(d);
    });
}

}  // namespace

TEST(Tutorial, DoneShowsNoHandMaskOrTip) {
    // Without --tutorial the start stores 9 over a fresh save; with it a stored 9 stays done.
    for (bool tutorial : {false, true}) {
        GameRun run(RunOptions().Tutorial(tutorial));
        ASSERT_NE(tutorial ? StartAt(run, 9) : run.Start(), nullptr);
        run.Run(60);
        EXPECT_EQ(Stored(), 9) << tutorial;
        EXPECT_EQ(HandCount(run), 0) << tutorial;
        EXPECT_EQ(Mask(run), nullptr) << tutorial;
        EXPECT_EQ(GuideHelper::Instance().Circle(), nullptr) << tutorial;
    }
}

TEST(Tutorial, StoredThreeShowsTheAimingHandWithItsRingAndNoMask) {
    GameRun run(RunOptions().Tutorial());
    ASSERT_NE(StartAt(run, 3), nullptr);
    run.Run(60);
    GuideHelper& g = GuideHelper::Instance();
    GameObject* hand = g.Hand(GuideStep::ManualFire);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(g.Circle(), nullptr);
    EXPECT_TRUE(g.Circle()->activeInHierarchy());
    EXPECT_TRUE(hand->Find("Tip")->activeInHierarchy());
    EXPECT_EQ(hand->GetComponentInChildren<Text>(true)->term(), "Guide_ManualFire");
    // The mask opened for the step and faded itself out.
    EXPECT_EQ(Mask(run), nullptr);
    // Above the middle of the screen, on the sea.
    EXPECT_GT(hand->transform().Position().y, run.engine().CanvasSize().y / 2 + 400);
}

TEST(Tutorial, ASecondRequestForAStepMakesNoSecondHand) {
    GameRun run(RunOptions().Tutorial());
    ASSERT_NE(StartAt(run, 4), nullptr);
    GuideHelper& g = GuideHelper::Instance();
    g.Guide(GuideStep::Levelup);
    GameObject* first = g.Hand(GuideStep::Levelup);
    ASSERT_NE(first, nullptr);
    g.Guide(GuideStep::Levelup);
    EXPECT_EQ(g.CreateGuideHandFormUI(GuideStep::Levelup, g.GameFormSerial, GuideHelper::kLevelButtonPath, {}, 1, false),
              first);
    run.Run(2);
    EXPECT_EQ(HandCount(run), 1);
}

TEST(Tutorial, PassingAPassedStepSendsNoRecordAndShowsNothing) {
    GameRun run(RunOptions().Tutorial());
    ASSERT_NE(StartAt(run, 5), nullptr);
    run.Run(10);
    const int records = GuideRecords(run);
    GuideHelper::Instance().PassGuide(GuideStep::BuyCannon);
    GuideHelper::Instance().PassGuide(GuideStep::ManualFire);
    run.Run(10);
    EXPECT_EQ(GuideRecords(run), records);
    EXPECT_EQ(HandCount(run), 0);
    EXPECT_EQ(Mask(run), nullptr);
}

TEST(Tutorial, MaskLetsTouchesThroughOnlyInsideItsHole) {
    GameRun run(RunOptions().Tutorial());
    GameForm* form = StartAt(run, 0);
    ASSERT_NE(form, nullptr);
    run.Run(20);
    GuideMaskForm* mask = Mask(run);
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->ClickRect.has_value());
    const Rect buy = form->GetBuyButton()->WorldRect();
    const Rect board = form->SlotList[0]->WorldRect();
    EXPECT_FALSE(mask->IsRaycastLocationValid(buy.Center()));
    EXPECT_TRUE(mask->IsRaycastLocationValid(board.Center()));
    // Through the real raycast: the buy button is reached, the board is not.
    EventSystem& events = run.engine().events();
    Renderer& r = run.engine().renderer();
    GameObject* hit = events.RaycastUI(r.CanvasToScreen(buy.Center()));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == form->GetBuyButton() || hit->parent() == form->GetBuyButton()) << hit->name();
    EXPECT_EQ(events.RaycastUI(r.CanvasToScreen(board.Center())), mask->MaskImage);
    // With no hole every touch is caught.
    mask->ClickRect.reset();
    EXPECT_TRUE(mask->IsRaycastLocationValid(buy.Center()));
    EXPECT_EQ(events.RaycastUI(r.CanvasToScreen(buy.Center())), mask->MaskImage);
}

// From a fresh store: buy twice, merge, place, touch the sea, all through the mask's hole.
TEST(Tutorial, FirstFourStepsFromAFreshStoreThroughTheHole) {
    const int s = kScriptStart;
    GameRun run(RunOptions().Tutorial().Script({
        std::to_string(s) + " tap @Button_Buy",
        std::to_string(s + 20) + " tap @Button_Buy",
        // the board's other slots are under the mask: this drag goes nowhere
        std::to_string(s + 50) + " drag @Image_CombineBoard2 @Image_CombineBoard4 10",
        std::to_string(s + 80) + " drag @Image_CombineBoard2 @Image_CombineBoard1 10",
        // the new-cannon dialog takes the touches while it is open; the mask steps aside
        std::to_string(s + 140) + " tap @NormalButton",
        std::to_string(s + 190) + " drag @Image_CombineBoard1 @Image_Slot2 10",
        std::to_string(s + 250) + " down 540 700",
        std::to_string(s + 254) + " up 540 700",
    }));
    GameForm* form = run.Start([](PersistentDataComponent& d) { d.SetCoinCount(BigInteger(1000)); });
    ASSERT_NE(form, nullptr);
    ASSERT_LT(run.FrameIndex(), s - 20);
    GuideHelper& g = GuideHelper::Instance();
    run.RunTo(s - 1);
    EXPECT_EQ(Stored(), 0);
    EXPECT_NE(g.Hand(GuideStep::BuyCannon), nullptr);
    ASSERT_NE(Mask(run), nullptr);
    run.RunTo(s + 10);
    EXPECT_EQ(Stored(), 0);  // the first press only buys
    run.RunTo(s + 30);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(g.Hand(GuideStep::BuyCannon), nullptr);
    EXPECT_NE(g.Hand(GuideStep::CannonCompound), nullptr);
    run.RunTo(s + 75);
    EXPECT_EQ(Data().GetCannonLevelByIndex(3), 0);
    EXPECT_EQ(Stored(), 1);
    run.RunTo(s + 130);
    EXPECT_EQ(Data().GetCannonLevelByIndex(0), 2);
    EXPECT_EQ(Stored(), 2);
    ASSERT_NE(g.Hand(GuideStep::PutCannon), nullptr);
    // Once the new-cannon dialog has gone, the tip leaves the board slot and the fire row it points
    // between uncovered.
    run.RunTo(s + 185);
    EXPECT_FALSE(Overlap(g.Hand(GuideStep::PutCannon)->Find("Tip")->WorldRect(), form->GetPutFireGuideObject()->WorldRect()));
    run.RunTo(s + 240);
    EXPECT_EQ(Data().GetCannonLevelBySlotIndex(1), 2);
    EXPECT_EQ(Stored(), 3);
    EXPECT_NE(g.Hand(GuideStep::ManualFire), nullptr);
    EXPECT_EQ(Mask(run), nullptr);
    run.RunTo(s + 260);
    EXPECT_EQ(Stored(), 4);
    EXPECT_EQ(g.Hand(GuideStep::ManualFire), nullptr);
    EXPECT_EQ(g.Circle(), nullptr);
    EXPECT_EQ(GuideRecords(run), 4);
}

// --- steps 5 to 8, from a seeded store -------------------------------------------------------------

namespace {

// The steps of the tutorial's statistics records, in the order sent.
std::vector<int> RecordedSteps(GameRun& run) {
    std::vector<int> steps;
    const std::string key = "\"TW_Step\":";
    for (const std::string& line : run.AnalyticsLines()) {
        if (line.find("\"key\":\"TW_Guide\"") == std::string::npos) continue;
        const std::size_t at = line.find(key);
        if (at != std::string::npos) steps.push_back(std::stoi(line.substr(at + key.size())));
    }
    return steps;
}

// The hand sits on the control, and its tip, when shown, leaves the control free.
void ExpectPointsAt(GameObject* hand, GameObject* control) {
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(control, nullptr);
    const Vec3 h = hand->transform().Position();
    const Vec2 c = control->WorldRect().Center();
    EXPECT_NEAR(h.x, c.x, 2);
    EXPECT_NEAR(h.y, c.y, 2);
    GameObject* tip = hand->Find("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(Overlap(tip->WorldRect(), control->WorldRect())) << control->name();
}

bool BarFull(const GameForm& f) { return f.Chapter && Data().GetScore() >= f.Chapter->Target; }

bool FormRequested(const std::string& asset) {
    return GameEntry::UI->HasUIForm(asset) || GameEntry::UI->IsLoadingUIForm(asset);
}

}  // namespace

TEST(Tutorial, AFillingBarPointsAtTheLevelButtonAndItsPressPassesLevelup) {
    // Chapter 1-1 needs three points: the fire-slot cannon's first catches fill the bar.
    GameRun run(RunOptions().Tutorial().Cells({{"Chapter", 1, "101", 5, "3"}}));
    GameForm* form = StartAt(run, 4, [](PersistentDataComponent& d) { d.SetCannonLevelBySlotIndex(1, 6); });
    ASSERT_NE(form, nullptr);
    GuideHelper& g = GuideHelper::Instance();
    EXPECT_FALSE(BarFull(*form));
    EXPECT_EQ(g.Hand(GuideStep::Levelup), nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return g.Hand(GuideStep::Levelup) != nullptr; }, 30 * 60));
    EXPECT_TRUE(BarFull(*form));
    run.Run(20);
    GameObject* button = form->LevelupButton->gameObject();
    ExpectPointsAt(g.Hand(GuideStep::Levelup), button);
    EXPECT_EQ(g.Hand(GuideStep::Levelup)->GetComponentInChildren<Text>(true)->term(), "Guide_Levelup");
    EXPECT_EQ(HandCount(run), 1);
    EXPECT_TRUE(RecordedSteps(run).empty());

    run.Click(button);
    run.Run(2);
    EXPECT_EQ(Stored(), 5);
    EXPECT_EQ(HandCount(run), 0);
    EXPECT_EQ(RecordedSteps(run), std::vector<int>{5});
    EXPECT_TRUE(FormRequested("Game/UI/UIForms/LevelPassForm.json"));
}

TEST(Tutorial, AHandWithoutAMaskStepsAsideWhileADialogIsOpen) {
    GameRun run(RunOptions().Tutorial().Cells({{"Chapter", 1, "101", 5, "3"}}));
    GameForm* form = StartAt(run, 4, [](PersistentDataComponent& d) { d.SetCannonLevelBySlotIndex(1, 6); });
    ASSERT_NE(form, nullptr);
    GuideHelper& g = GuideHelper::Instance();
    ASSERT_TRUE(run.RunUntil([&] { return g.Hand(GuideStep::Levelup) != nullptr; }, 30 * 60));
    run.Run(20);
    GameObject* hand = g.Hand(GuideStep::Levelup);
    EXPECT_TRUE(hand->activeInHierarchy());
    // The shop's close button sits right under the level button's hand.
    run.Click(form->ShopButton->gameObject());
    ASSERT_TRUE(run.RunUntil([&] { return run.OpenForm<fw::UIFormLogic>(UIFormId::ShopForm) != nullptr; }, 30));
    run.Run(1);
    EXPECT_FALSE(hand->activeInHierarchy());
    GameEntry::UI->CloseUIForm(&run.OpenForm<fw::UIFormLogic>(UIFormId::ShopForm)->UIForm());
    run.Run(2);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(g.Hand(GuideStep::Levelup), hand);
}

TEST(Tutorial, TheNetIsPointedAtThenArmedUsedAndItsCooldownCut) {
    // The electric net opens at chapter 1-1 instead of 2-3.
    GameRun run(RunOptions().Tutorial().Cells({{"Upgrade", 1, "231", 5, "101"}}));
    GameForm* form = run.Start(
        [](PersistentDataComponent& d) {
            d.SetIntValue(GuideProgress::SeqGuideKey, 5);
            d.SetCannonLevelBySlotIndex(1, 2);
        },
        1);
    ASSERT_NE(form, nullptr);
    GuideHelper& g = GuideHelper::Instance();
    GameObject* net = form->ElecToolButton->gameObject();
    ASSERT_TRUE(net->activeInHierarchy());
    // A moment after the net appears.
    EXPECT_EQ(g.Hand(GuideStep::UseTool), nullptr);
    run.Run(10);
    GameObject* hand = g.Hand(GuideStep::UseTool);
    ExpectPointsAt(hand, net);
    EXPECT_EQ(hand->GetComponentInChildren<Text>(true)->term(), "Guide_UseTool");

    // Armed: the tip says to touch the sea and keeps clear of the net.
    run.Click(net);
    run.Run(15);
    EXPECT_TRUE(Global::ElecToolReady);
    ASSERT_EQ(g.Hand(GuideStep::UseTool), hand);
    EXPECT_EQ(hand->GetComponentInChildren<Text>(true)->term(), "Tools_Text");
    EXPECT_TRUE(hand->Find("Tip")->activeInHierarchy());
    ExpectPointsAt(hand, net);
    EXPECT_EQ(Stored(), 5);

    // Touching the sea releases it: the step passes, the hand moves on to the cooling net.
    const Vec2 sea{540, 700};
    run.Inject(PointerPhase::Down, sea);
    run.Run(1);
    run.Inject(PointerPhase::Up, sea);
    run.Run(15);
    EXPECT_FALSE(Global::ElecToolReady);
    EXPECT_EQ(Stored(), 6);
    EXPECT_EQ(g.Hand(GuideStep::UseTool), nullptr);
    EXPECT_TRUE(form->EleCdBlock->activeInHierarchy());
    ExpectPointsAt(g.Hand(GuideStep::ToolCDGuide), net);
    EXPECT_EQ(g.Hand(GuideStep::ToolCDGuide)->GetComponentInChildren<Text>(true)->term(), "Guide_ToolCD");
    EXPECT_EQ(HandCount(run), 1);
    EXPECT_EQ(RecordedSteps(run), std::vector<int>{6});

    // Pressed while it cools down: the cooldown-cut offer opens and the tutorial moves on.
    run.Click(net);
    run.Run(5);
    EXPECT_EQ(Stored(), 7);
    EXPECT_EQ(HandCount(run), 0);
    EXPECT_EQ(RecordedSteps(run), (std::vector<int>{6, 7}));
    EXPECT_TRUE(FormRequested("Game/UI/UIForms/ReduceCDForm.json"));
}

TEST(Tutorial, AfterARestartTheCoolingNetIsPointedAtAgain) {
    // Released just before the restart, the net still cools: the cooldown step points at it. Once
    // the cooldown is over there is nothing to press for it until the net is used again.
    for (bool cooling : {true, false}) {
        SCOPED_TRACE(cooling ? "cooling" : "ready");
        GameRun run(RunOptions().Tutorial().Cells({{"Upgrade", 1, "231", 5, "101"}}));
        GameForm* form = run.Start(
            [cooling](PersistentDataComponent& d) {
                d.SetIntValue(GuideProgress::SeqGuideKey, 6);
                d.SetElecNetDate(cooling ? DateTime::Now().AddSeconds(-10) : DateTime::MinValue);
            },
            1);
        ASSERT_NE(form, nullptr);
        run.Run(10);
        GuideHelper& g = GuideHelper::Instance();
        EXPECT_EQ(form->EleCdBlock->activeInHierarchy(), cooling);
        if (cooling) ExpectPointsAt(g.Hand(GuideStep::ToolCDGuide), form->ElecToolButton->gameObject());
        else EXPECT_EQ(g.Hand(GuideStep::ToolCDGuide), nullptr);
    }
}

TEST(Tutorial, BossStepPointsAtTheLevelButtonOnlyOnABossRow) {
    struct Case {
        int sub;
        bool boss;
    };
    for (const Case& c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.sub);
        GameRun run(RunOptions().Tutorial());
        GameForm* form = StartAt(run, 7, [&](PersistentDataComponent& d) {
            d.SetCurrentLevel(1, c.sub);
            d.SetScore(BigInteger(100000));
        });
        ASSERT_NE(form, nullptr);
        run.Run(20);
        ASSERT_TRUE(BarFull(*form));
        GuideHelper& g = GuideHelper::Instance();
        GameObject* button = form->LevelupButton->gameObject();
        if (!c.boss) {
            EXPECT_EQ(HandCount(run), 0);
            run.Click(button);
            run.Run(2);
            EXPECT_EQ(Stored(), 7);
            continue;
        }
        ExpectPointsAt(g.Hand(GuideStep::BossChanllenge), button);
        // Nor the challenge banner under the button.
        ASSERT_TRUE(form->TextBoss->activeInHierarchy());
        EXPECT_FALSE(Overlap(g.Hand(GuideStep::BossChanllenge)->Find("Tip")->WorldRect(), form->TextBoss->WorldRect()));
        EXPECT_EQ(g.Hand(GuideStep::BossChanllenge)->GetComponentInChildren<Text>(true)->term(), "Guide_BossChallenge");
        run.Click(button);
        run.Run(2);
        EXPECT_EQ(Stored(), 8);
        EXPECT_EQ(HandCount(run), 0);
        EXPECT_EQ(RecordedSteps(run), std::vector<int>{8});
        EXPECT_TRUE(form->BossFighting);
        EXPECT_TRUE(FormRequested("Game/UI/UIForms/BossForm.json"));
    }
}

TEST(Tutorial, AStepAskedForBeforeTheHandTemplateWaitsAndAppearsWithTheMainScreen) {
    GameRun run(RunOptions().Tutorial());
    ASSERT_TRUE(run.Boot() && run.UntilSaveReady());
    Data().SetIntValue(GuideProgress::SeqGuideKey, 4);
    GuideHelper& g = GuideHelper::Instance();
    ASSERT_TRUE(g.HandTemplate.empty());
    g.Guide(GuideStep::Levelup);
    EXPECT_EQ(g.DelayGuide, GuideStep::Levelup);
    EXPECT_EQ(g.Hand(GuideStep::Levelup), nullptr);
    GameForm* form = run.UntilMainScreen();
    ASSERT_NE(form, nullptr);
    run.Run(2);
    ASSERT_FALSE(BarFull(*form));
    ExpectPointsAt(g.Hand(GuideStep::Levelup), form->LevelupButton->gameObject());
    // Passing it clears the wait.
    g.PassGuide(GuideStep::Levelup);
    EXPECT_EQ(g.DelayGuide, GuideStep::UnKnown);
    EXPECT_EQ(g.Hand(GuideStep::Levelup), nullptr);
}
