// The first-run tutorial on the real game: the hands, the mask and its hole, and every step passed
// the way a player would pass it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/BigInteger.h"
#include "core/GameEntry.h"
#include "core/GuideProgress.h"
#include "core/PersistentDataComponent.h"
#include "engine/EventSystem.h"
#include "engine/Render.h"
#include "engine/Text.h"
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
    EXPECT_NE(g.Hand(GuideStep::PutCannon), nullptr);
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
