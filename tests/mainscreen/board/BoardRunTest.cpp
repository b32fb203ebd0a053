// The cannon board end to end: the real game boots headless on the real assets, the save is seeded
// before the main screen opens, and an input script drags cannons about.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/BigInteger.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "core/Pair.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "framework/EntityManager.h"
#include "framework/EventPool.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "engine/Image.h"
#include "core/GameEntry.h"
#include "support/GameRun.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;

// Script commands start here; the main screen is open well before.
constexpr int kScriptStart = 200;

// `script` lines are "<frame offset> <verb> <args>", offsets from kScriptStart; `seed` writes the
// save once it is bound, before the main screen opens.
std::vector<std::string> FromScriptStart(const std::vector<std::string>& script) {
    // Line "40 drag a b" becomes "240 drag a b". The rest of the line is copied from the space on,
    // so the separator stays. Each line needs a number and a space: std::stoi throws without the
    // number, substr without the space.
    std::vector<std::string> lines;
    for (const std::string& line : script) {
        auto space = line.find(' ');
        lines.push_back(std::to_string(kScriptStart + std::stoi(line.substr(0, space))) + line.substr(space));
    }
    return lines;
}

// One booted game per test. The constructor moves the script behind the boot frames, boots with
// the seeded save and leaves the outcome in ok, because a constructor cannot use ASSERT macros.
// Each test therefore asserts ok before it touches the form or the save.
class BoardRun : public tw::test::GameRun {
public:
    BoardRun(const std::vector<std::string>& script, const SaveSeed& seed)
        : GameRun(tw::test::RunOptions().Script(FromScriptStart(script))) {
        // The frame index is read only after a successful Start. Staying below 180 leaves a margin
        // of 20 frames before the first script command, so a drag cannot begin while the screen is
        // still opening.
        ok = Start(seed, 0) && FrameIndex() < kScriptStart - 20;
    }
    // To a frame of the script, counted from kScriptStart.
    void RunTo(int scriptOffset) { GameRun::RunTo(kScriptStart + scriptOffset); }
    // Goes through the global GameEntry, so it reads the live save of the running game and is
    // usable only after Start has succeeded.
    PersistentDataComponent& Data() const { return *GameEntry::PersistentData; }
    // Live cannons standing directly in a slot object.
    static std::vector<CannonUIItem*> CannonsIn(GameObject* slot) {
        // The pointers are borrowed from the slot's children. Fetch them again after running
        // frames, since a merge or a move can replace the cannon.
        std::vector<CannonUIItem*> out;
        for (auto& c : slot->children())
            if (!c->IsDestroyed())
                if (auto* item = c->GetComponent<CannonUIItem>()) out.push_back(item);
        return out;
    }
    // Slots count from 0 here but from 1 in object names: BoardSlot(0) is Image_CombineBoard1. A
    // bad index throws from at().
    GameObject* BoardSlot(int i) const { return Form()->SlotList.at(static_cast<std::size_t>(i)); }

    bool ok = false;
};

// Boots without a seed, so the lock states and the empty slot are those of the untouched starting
// save. The other tests build on this layout: board slots 0 to 4 open, fire slots 1 and 3 open.
TEST(BoardRun, TemplateHasTheBoardTheFireSlotsAndTheirLocks) {
    BoardRun run({}, nullptr);
    ASSERT_TRUE(run.ok);
    GameForm* form = run.Form();
    ASSERT_GE(form->SlotList.size(), 12u);
    for (std::size_t i = 0; i < form->SlotList.size(); ++i) {
        EXPECT_EQ(form->SlotList[i]->name(), "Image_CombineBoard" + std::to_string(i + 1));
        GameObject* add = form->SlotList[i]->Find("Button_add");
        // A missing button counts the same as a hidden one, so an open slot may have either.
        EXPECT_EQ(add != nullptr && add->activeSelf(), i >= 5) << "board slot " << i;
    }
    ASSERT_EQ(form->FireSlotList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        CannonSlot* slot = form->FireSlotList[static_cast<std::size_t>(i)];
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->SlotIndex, i);
        GameObject* lock = slot->gameObject()->Find("Image_Lock");
        // activeInHierarchy also takes the parents into account: a lock under a hidden parent is
        // not shown.
        bool shown = lock && lock->activeInHierarchy();
        EXPECT_EQ(shown, i != 1 && i != 3) << "fire slot " << i;
    }
    // Fixed paths below the form's root object; renaming or moving one of these nodes in the
    // template breaks the lookup.
    for (const char* path : {"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy",
                             "Panel_Bottom/Image_CombineBG/Panel_Combine/Image_CombineBoard2",
                             "Panel_Title/Panel_Source/Image_Button", "Item/Image_ItemBase1/Image_Item1"})
        EXPECT_NE(form->CachedObject()->Find(path), nullptr) << path;
    EXPECT_NE(form->GetCoinTextTransform(), nullptr);
    EXPECT_EQ(form->EmptySlotIndex(), 0);
}

TEST(BoardRun, TwoLevel3CannonsMergeIntoLevel4InTheTargetSlotAfterAQuarterSecond) {
    BoardRun run({"0 drag @Image_CombineBoard1 @Image_CombineBoard2 10"}, [](PersistentDataComponent& d) {
        d.SetCannonLevelByIndex(0, 3);
        d.SetCannonLevelByIndex(1, 3);
        d.SetCannonMaxLevel(3);
    });
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(BoardRun::CannonsIn(run.BoardSlot(0)).size(), 1u);
    // Drop at frame 10 (+ one for delivery); 0.25 s is 8 frames: at +13 the merge still waits.
    run.RunTo(13);
    // The drop lands at 11 and the merge is due 8 frames later, at 19. Offset 13 is before that
    // and 30 well after, so both sides of the delay are checked.
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(1), 3);
    run.RunTo(30);
    // Level 0 in the save means an empty slot.
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(0), 0);
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(1), 4);
    EXPECT_EQ(run.Data().GetCannonMaxLevel(), 4);
    EXPECT_TRUE(BoardRun::CannonsIn(run.BoardSlot(0)).empty());
    auto target = BoardRun::CannonsIn(run.BoardSlot(1));
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0]->Level, 4);
    // The source's entry must be gone from the map, not left behind with a null object.
    EXPECT_EQ(run.Form()->Batteries.count(0), 0u);
    // Asserted before the lookup below, because operator[] would insert a null entry for a missing
    // key.
    ASSERT_EQ(run.Form()->Batteries.count(1), 1u);
    EXPECT_EQ(run.Form()->Batteries[1], target[0]->gameObject());
    EXPECT_NE(run.Form()->PSparkling, nullptr);
    // The seeded maximum was 3, so 4 is a new level and is queued for its unlock screen.
    EXPECT_EQ(run.Form()->UnlockLevelList, std::vector<int>{4});
}

TEST(BoardRun, DropsOnAMaximumLevelBodyReturnAndTheSlotAreaSwaps) {
    // Filled in by the seed, which runs inside the BoardRun constructor. It is captured by
    // reference, so the checks further down see 100.
    int max = 0;
    BoardRun run({"0 drag @Image_CombineBoard1 @Image_CombineBoard2 10",    // same level, both at max
                  "40 drag @Image_CombineBoard3 @Image_CombineBoard2 10"},  // onto the max body
                 [&max](PersistentDataComponent& d) {
                     max = 100;
                     d.SetCannonLevelByIndex(0, max);
                     d.SetCannonLevelByIndex(1, max);
                     d.SetCannonLevelByIndex(2, 7);
                     d.SetCannonMaxLevel(max);
                 });
    ASSERT_TRUE(run.ok);
    // If the game's limit were higher than the seeded level, the first drag would be an ordinary
    // merge and the test would prove nothing about the limit.
    ASSERT_EQ(GameForm::MaxCannonLevel(), max);
    // The second drag starts at 40 and ends at 50, which leaves 30 frames for the cannon to
    // return.
    run.RunTo(80);
    // Both drops must leave save and screen as seeded: each slot keeps its level and holds exactly
    // one live cannon.
    for (auto [slot, level] : {std::pair{0, max}, {1, max}, {2, 7}}) {
        EXPECT_EQ(run.Data().GetCannonLevelByIndex(slot), level) << slot;
        auto here = BoardRun::CannonsIn(run.BoardSlot(slot));
        ASSERT_EQ(here.size(), 1u) << slot;
        EXPECT_EQ(here[0]->Level, level);
        EXPECT_TRUE(here[0]->isRaycastLocationValid);
    }
}

// The level 5 cannon in slot 1 takes no part in the drag; it only keeps a second slot occupied.
TEST(BoardRun, SwitchOnTheSlotAreaAndMoveToAnEmptySlot) {
    BoardRun run({"0 drag @Image_CombineBoard1 @Image_CombineBoard4 10"}, [](PersistentDataComponent& d) {
        d.SetCannonLevelByIndex(0, 2);
        d.SetCannonLevelByIndex(1, 5);
    });
    ASSERT_TRUE(run.ok);
    run.RunTo(20);
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(0), 0);
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(3), 2);
    ASSERT_EQ(BoardRun::CannonsIn(run.BoardSlot(3)).size(), 1u);
    EXPECT_EQ(run.Form()->Batteries.count(0), 0u);
    // Slots 0, 2 and 4 are free after the move, and the lowest one is the answer.
    EXPECT_EQ(run.Form()->EmptySlotIndex(), 0);
}

// The save keeps two separate lists: ByIndex for the board and BySlotIndex for the fire slots.
// Image_Slot2 is fire index 1 and Image_CombineBoard3 is board index 2, so the level has to move
// from one list to the other.
TEST(BoardRun, FireSlotCannonDraggedToTheBoardBecomesAFreshBoardCannon) {
    BoardRun run({"0 drag @Image_Slot2 @Image_CombineBoard3 10"},
                 [](PersistentDataComponent& d) { d.SetCannonLevelBySlotIndex(1, 5); });
    ASSERT_TRUE(run.ok);
    CannonSlot* fire = run.Form()->FireSlotList[1];
    ASSERT_NE(fire->CannonItem(), nullptr);
    EXPECT_TRUE(fire->CannonItem()->FireFlag);
    // Kept only to compare addresses after the drag; it is not dereferenced again.
    GameObject* old = fire->GetCannonObject();
    run.RunTo(20);
    EXPECT_EQ(run.Data().GetCannonLevelBySlotIndex(1), 0);
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(2), 5);
    EXPECT_EQ(fire->GetCannonObject(), nullptr);
    auto board = BoardRun::CannonsIn(run.BoardSlot(2));
    ASSERT_EQ(board.size(), 1u);
    EXPECT_NE(board[0]->gameObject(), old);
    EXPECT_EQ(board[0]->Level, 5);
    EXPECT_FALSE(board[0]->FireFlag);
}

// The opposite way: Image_Slot4 is fire index 3, one of the two unlocked slots, and the level
// leaves the board list for the fire list.
TEST(BoardRun, BoardCannonIntoAFireSlotShoots) {
    BoardRun run({"0 drag @Image_CombineBoard1 @Image_Slot4 10"},
                 [](PersistentDataComponent& d) { d.SetCannonLevelByIndex(0, 6); });
    ASSERT_TRUE(run.ok);
    run.RunTo(20);
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(0), 0);
    EXPECT_EQ(run.Data().GetCannonLevelBySlotIndex(3), 6);
    CannonSlot* fire = run.Form()->FireSlotList[3];
    ASSERT_NE(fire->CannonItem(), nullptr);
    EXPECT_TRUE(fire->CannonItem()->FireFlag);
    EXPECT_TRUE(fire->CannonItem()->FireInSlot());
}

TEST(BoardRun, ABoughtCannonPutIntoAFireSlotShoots) {
    // Bought after the sea was shown, so it never heard BackgroundShownEvent: the sea must give
    // itself to the cannon when the cannon becomes active.
    BoardRun run({"0 tap @Button_Buy", "20 drag @Image_CombineBoard1 @Image_Slot4 10"},
                 [](PersistentDataComponent& d) { d.SetCoinCount(BigInteger(1000)); });
    ASSERT_TRUE(run.ok);
    // The drag relies on the purchase landing in the first board slot, which is empty in this
    // save.
    run.RunTo(40);
    EXPECT_EQ(run.Data().GetCannonLevelBySlotIndex(3), 1);
    // Stops at the first ball on screen, or fails after 300 frames.
    EXPECT_TRUE(run.RunUntil([&] { return run.CountShown("CannonBall") > 0; }, 30 * 10));
}

TEST(BoardRun, FireSlotCannonsShootTheSeaAndCoinsRise) {
    BoardRun run({}, [](PersistentDataComponent& d) {
        d.SetCannonLevelBySlotIndex(1, 20);
        d.SetCannonLevelBySlotIndex(3, 20);
    });
    ASSERT_TRUE(run.ok);
    // A copy taken before the run, so later income does not change it.
    BigInteger before = run.Data().GetCoinCount();
    int balls = 0;
    // The condition returns false on purpose: the run lasts its full 1200 frames while the highest
    // number of balls is recorded, as there may be none in flight at the end.
    run.RunUntil(
        [&] {
            balls = std::max(balls, run.CountShown("CannonBall"));
            return false;
        },
        30 * 40);
    EXPECT_GT(balls, 0);
    EXPECT_GT(run.Data().GetCoinCount(), before);
    EXPECT_NE(run.Form()->FireSlotList[1]->CannonItem()->SrcPt, Vec3{});
}

// Adding a cannon raises the saved maximum at once. From 6, level 7 and then level 8 are new,
// while the second 8 no longer exceeds the maximum.
TEST(BoardRun, NewLevelsQueueTheirUnlockScreensInOrder) {
    BoardRun run({}, [](PersistentDataComponent& d) { d.SetCannonMaxLevel(6); });
    ASSERT_TRUE(run.ok);
    GameForm* form = run.Form();
    form->AddBatteryAtSlot(0, 7);
    form->AddBatteryAtSlot(1, 8);
    form->AddBatteryAtSlot(2, 8);  // not new: nothing queued
    EXPECT_EQ(form->UnlockLevelList, (std::vector<int>{7, 8}));
    EXPECT_EQ(run.Data().GetCannonMaxLevel(), 8);
    // Stands in for the player closing the unlock screen of level 7. The event is moved into Fire,
    // so e must not be used afterwards.
    auto e = GameEntry::Event->Acquire<GameFormEvent>();
    e->EventType = GameFormEvent::GameFormEventType::CannonUnlockFormClosed;
    e->ExtraData = 7;
    GameEntry::Event->Fire(nullptr, std::move(e));
    // A condition that is never true simply steps three frames, enough for the event to be
    // handled.
    run.RunUntil([] { return false; }, 3);
    EXPECT_EQ(form->UnlockLevelList, std::vector<int>{8});
    // A slot that already holds a cannon is refused rather than losing one.
    form->AddBatteryAtSlot(0, 3);
    EXPECT_EQ(run.Data().GetCannonLevelByIndex(0), 7);
}

// The aim point lies on the side wall at x = -7 or 7, on the line through cannon and fish. For the
// fish at (-2, 1) the line rises 4 over 2, a slope of 2; the wall is 5 further on, so y = 1 + 5 *
// 2 = 11. The fish straight above has no sideways slope and keeps its x. z does not follow the
// line: that would give 2.5 in the second case, not 1.
TEST(BoardAim, ShotsAimPastTheFishToTheSideWall) {
    Vec3 src{0, -3, -1};
    struct Case {
        Vec3 fish, want;
    };
    for (const Case& c :
         {Case{{0, 5, 0}, {0, 12, 0}}, Case{{-2, 1, 0}, {-7, 1 + 5 * 2, 1}}, Case{{4, 1, 0}, {7, 1 + 3 * 1, 1}}}) {
        Vec3 got = CannonUIItem::AimPastTarget(src, c.fish);
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.z, c.want.z);
    }
    // Angles are measured from straight up: positive to the left, negative to the right.
    EXPECT_NEAR(CannonUIItem::AimAngle({0, 0, 0}, {-1, 1, 0}), 45.0f, 1e-4);
    EXPECT_NEAR(CannonUIItem::AimAngle({0, 0, 0}, {1, 1, 0}), -45.0f, 1e-4);
}

}  // namespace
}  // namespace tw::game

namespace tw::game {
namespace {

// The main screen with a stocked board renders its cannons where they stand: each stocked slot
// changes when its cannon is hidden, the locked ones do not.
TEST(BoardRun, MainScreenScreenshot) {
    // Five board cannons and two fire cannons, one for each open slot.
    BoardRun run({}, [](PersistentDataComponent& d) {
        int levels[] = {1, 3, 6, 9, 14};
        for (int i = 0; i < 5; ++i) d.SetCannonLevelByIndex(i, levels[i]);
        d.SetCannonLevelBySlotIndex(1, 12);
        d.SetCannonLevelBySlotIndex(3, 25);
    });
    ASSERT_TRUE(run.ok);
    run.RunTo(150);
    const auto stocked = run.Screenshot("board.png");
    ASSERT_TRUE(stocked);

    GameForm* form = run.Form();
    std::vector<std::pair<std::string, GameObject*>> cannons;
    for (int i = 0; i < 5; ++i)
        cannons.push_back({"board slot " + std::to_string(i), form->SlotList[static_cast<std::size_t>(i)]});
    for (int i : {1, 3})
        cannons.push_back(
            {"fire slot " + std::to_string(i), form->FireSlotList[static_cast<std::size_t>(i)]->gameObject()});
    // Only the cannons are hidden, not their slots, so the two pictures should differ just where a
    // cannon was drawn.
    std::vector<GameObject*> hidden;
    for (auto& [name, slot] : cannons)
        for (auto& child : slot->children())
            if (child->GetComponent<CannonUIItem>() && child->activeSelf()) {
                child->SetActive(false);
                hidden.push_back(child.get());
            }
    // Seven slots must give seven hidden cannons; otherwise a slot without a cannon would be
    // blamed on the drawing below.
    ASSERT_EQ(hidden.size(), cannons.size());
    const auto bare = run.Screenshot("board_bare.png");
    ASSERT_TRUE(bare);
    for (auto& [name, slot] : cannons) {
        EXPECT_GT(stocked->MeanDistance(*bare, run.ScreenRectOf(*slot)), 20.0)
            << name << ": no cannon drawn in " << run.ScreenRectOf(*slot);
    }
    // The control group: nothing was hidden in these slots, so a change here would mean that the
    // pictures differ for some other reason than the cannons.
    for (std::size_t i = 5; i < form->SlotList.size(); ++i) {
        EXPECT_LT(stocked->MeanDistance(*bare, run.ScreenRectOf(*form->SlotList[i])), 1.0) << "locked board slot " << i;
    }
}

}  // namespace
}  // namespace tw::game

namespace tw::game {
namespace {

// Follows one cannon through the laser's states: armed by a global switch, fired by the form, then
// back to normal shooting. The manual target comes last because it needs the laser to be over.
TEST(BoardRun, ArmedLaserChargesFiresAndShootingResumesWhenItEnds) {
    BoardRun run({}, [](PersistentDataComponent& d) { d.SetCannonLevelBySlotIndex(1, 4); });
    ASSERT_TRUE(run.ok);
    CannonUIItem* cannon = run.Form()->FireSlotList[1]->CannonItem();
    ASSERT_NE(cannon, nullptr);
    // The cannon is not called directly; it has to notice the switch while frames run. RunTo(5)
    // means frame 205, over 25 frames after the start.
    Global::LaserToolReady = true;
    run.RunTo(5);
    // LaserFiring is already set while the laser is only armed, before LaserFire is called.
    EXPECT_TRUE(cannon->LaserFiring);
    EXPECT_NE(cannon->PLaser, nullptr) << "the charge effect shows while armed";
    Global::LaserToolReady = false;
    run.Form()->LaserFire({2, 6, 0});
    // Normal shooting pauses during the laser, which makes FireFlag turning true again the sign
    // that it has ended.
    EXPECT_FALSE(cannon->FireFlag);
    EXPECT_LT(cannon->CannonImage->gameObject()->transform().localRotation, 0) << "a target on the right turns right";
    ASSERT_TRUE(run.RunUntil([&] { return cannon->FireFlag; }, 30 * 10)) << "the laser's end resumes shooting";
    EXPECT_FALSE(cannon->LaserFiring);
    // The finger: a forced target is aimed at at once and cleared again.
    run.Form()->ManualFire({-3, 5, 0});
    EXPECT_EQ(cannon->ManualTargetPos, (Vec3{-3, 5, 0}));
    // The target at x = -3 is extended to the left wall at -7, as in the aim test, and no frame
    // has to run first.
    EXPECT_EQ(cannon->TargetPt.x, -7);
    run.Form()->ResetManulFire();
    // A zero vector stands for no manual target.
    EXPECT_EQ(cannon->ManualTargetPos, Vec3{});
}

}  // namespace
}  // namespace tw::game
