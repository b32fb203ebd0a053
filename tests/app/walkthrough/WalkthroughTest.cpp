// A new player's first session, played through the real UI from a fresh store: buy, merge, place,
// pass a sublevel, buy an upgrade, use a tool, take a boost by video, then restart. After each stage
// the save store holds what the player did. A few table cells keep the session short (a low first
// target, a cheap first damage level, the electric net open from 1-2) and independent of balancing.
#include <gtest/gtest.h>

#include <string>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace tw::game {
namespace {

using tw::test::RunOptions;

const char* kBuy = "Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy";
const char* kBoard1 = "Panel_Bottom/Image_CombineBG/Panel_Combine/Image_CombineBoard1";
const char* kBoard2 = "Panel_Bottom/Image_CombineBG/Panel_Combine/Image_CombineBoard2";
const char* kFireSlot2 = "Panel_Fire/Image_Slot2";  // fire slot index 1, open from the start
const char* kLevelButton = "Panel_Title/Panel_Source/Image_Button";
const char* kUpgrade = "Panel_Bottom/Image_CombineBG/Panel_Function/Button_Upgrade";
const char* kElec = "Item/Image_ItemBase1/Image_Item1";
const char* kDoubleEarning = "Panel_Boost/Button_DoubleEarning";

RunOptions Session(const tw::test::fs::path& dataDir) {
    return RunOptions()
        .Seed(21)
        .Ads(app::AdsMode::Complete)
        .DataDir(dataDir)
        .Cells({
            {"Chapter", 1, "101", 5, "60"},  // first sublevel's target score
            {"Upgrade", 1, "1", 7, "30"},    // damage level 1 costs 30 coins
            {"Upgrade", 1, "231", 5, "102"}, // the electric net opens at 1-2
        });
}

class Player : public tw::test::GameRun {
public:
    using GameRun::GameRun;
    GameObject* At(const char* path) const { return Form() ? Form()->CachedObject()->Find(path) : nullptr; }
    PersistentDataComponent& Data() const { return *GameEntry::PersistentData; }
    Vec2 ScreenCentre(GameObject* obj) {
        const Vec2 canvas = obj->transform().TransformPoint(obj->LocalRect().Center());
        return engine().renderer().CanvasToScreen(canvas);
    }
    void Drag(GameObject* from, GameObject* to) {
        const Vec2 a = ScreenCentre(from), b = ScreenCentre(to);
        Inject(PointerPhase::Down, a);
        Run(1);
        for (int i = 1; i <= 10; ++i) {
            Inject(PointerPhase::Move, a + (b - a) * (static_cast<float>(i) / 10.0f));
            Run(1);
        }
        Inject(PointerPhase::Up, b);
        Run(1);
    }
    // A form a player meets on the way (a new cannon, a tip) is answered with its plain button.
    void Settle(int frames) {
        for (int i = 0; i < frames; ++i) {
            Run(1);
            for (UIFormId id : {UIFormId::CannonUnlockForm, UIFormId::TipMessageForm}) {
                fw::UIFormLogic* f = OpenForm<fw::UIFormLogic>(id);
                GameObject* ok = f ? f->CachedObject()->FindDeep("NormalButton", false) : nullptr;
                if (ok) {
                    Run(15);  // its open animation
                    Click(ok);
                }
            }
        }
    }
    bool OpenThenClick(GameObject* button, UIFormId id, const char* child) {
        if (!button) return false;
        Click(button);
        if (!RunUntil([&] { return OpenForm<fw::UIFormLogic>(id) != nullptr; }, 60)) return false;
        Run(30);  // until its open animation has finished
        GameObject* target = OpenForm<fw::UIFormLogic>(id)->CachedObject()->FindDeep(child, false);
        if (!target) return false;
        Click(target);
        return true;
    }
};

bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

TEST(Walkthrough, AFirstSessionThroughTheRealUiIsStoredStageByStage) {
    tw::test::TempDir save("walkthrough");
    int hurtBefore = 0;
    {
        Player p(Session(save.path()));
        ASSERT_NE(p.Start({}, 20), nullptr);
        PersistentDataComponent& d = p.Data();
        const BigInteger coins0 = d.GetCoinCount();

        // Buy twice: two level-1 cannons on the first board slots, paid for.
        p.Click(p.At(kBuy));
        p.Settle(10);
        p.Click(p.At(kBuy));
        p.Settle(10);
        EXPECT_EQ(d.GetCannonLevelByIndex(0), 1);
        EXPECT_EQ(d.GetCannonLevelByIndex(1), 1);
        EXPECT_LT(d.GetCoinCount(), coins0);

        // Merge them: one level-2 cannon.
        p.Drag(p.At(kBoard2), p.At(kBoard1));
        p.Settle(40);
        EXPECT_EQ(d.GetCannonLevelByIndex(0) + d.GetCannonLevelByIndex(1), 2);
        const int merged = d.GetCannonLevelByIndex(0) == 2 ? 0 : 1;
        EXPECT_EQ(d.GetCannonLevelByIndex(merged), 2);

        // Place it: it leaves the board and fires from the slot.
        p.Drag(p.At(merged == 0 ? kBoard1 : kBoard2), p.At(kFireSlot2));
        p.Settle(10);
        EXPECT_EQ(d.GetCannonLevelBySlotIndex(1), 2);
        EXPECT_EQ(d.GetCannonLevelByIndex(merged), 0);

        // The cannon earns the first target; the lit level button leads through the pass form.
        ASSERT_TRUE(p.RunUntil([&] { return d.GetScore() >= BigInteger(60); }, 30 * 240));
        p.Settle(30);
        EXPECT_TRUE(p.OpenThenClick(p.At(kLevelButton), UIFormId::LevelPassForm, "NormalButton"));
        EXPECT_TRUE(p.RunUntil([&] { return d.GetCurrentLevel() == Pair<int, int>(1, 2); }, 300));
        p.Settle(30);

        // A damage level from the upgrade screen, paid in coins.
        ASSERT_TRUE(p.RunUntil([&] { return d.GetCoinCount() >= BigInteger(30); }, 30 * 240));
        hurtBefore = d.GetHurtLevel();
        const BigInteger coins1 = d.GetCoinCount();
        EXPECT_TRUE(p.OpenThenClick(p.At(kUpgrade), UIFormId::UpgradeForm, "HurtButton"));
        p.Settle(5);
        EXPECT_EQ(d.GetHurtLevel(), hurtBefore + 1);
        EXPECT_LT(d.GetCoinCount(), coins1);
        fw::UIFormLogic* upgrade = p.OpenForm<fw::UIFormLogic>(UIFormId::UpgradeForm);
        ASSERT_NE(upgrade, nullptr);
        p.Click(upgrade->CachedObject()->FindDeep("CloseButton", false));
        ASSERT_TRUE(p.RunUntil([&] { return p.OpenForm<fw::UIFormLogic>(UIFormId::UpgradeForm) == nullptr; }, 60));

        // The electric net appeared at the pass: arm it, touch the sea, and it cools down.
        ASSERT_TRUE(Shown(p.At(kElec)));
        p.Click(p.At(kElec));
        EXPECT_TRUE(Global::ElecToolReady);
        p.Inject(PointerPhase::Down, p.ScreenCentre(p.At("Panel_Boost")) + Vec2{300, 0});
        p.Run(1);
        p.Inject(PointerPhase::Up, p.ScreenCentre(p.At("Panel_Boost")) + Vec2{300, 0});
        p.Settle(5);
        EXPECT_FALSE(Global::ElecToolReady);
        EXPECT_NE(d.GetElecNetDate(), DateTime::MinValue);
        EXPECT_TRUE(Shown(p.Form()->EleCdBlock));

        // Double earnings by a (simulated, completed) video.
        EXPECT_TRUE(p.OpenThenClick(p.At(kDoubleEarning), UIFormId::DoubleEarningForm, "AdButton"));
        p.Settle(30);
        EXPECT_EQ(Global::DoubleEarning, 2);
        EXPECT_NE(d.GetEarningDate(), DateTime::MinValue);
    }

    // A restart: the board, the fire slot, the level, the upgrade and the running timers come back.
    Player again(Session(save.path()));
    ASSERT_NE(again.Start({}, 10), nullptr);
    PersistentDataComponent& d = again.Data();
    EXPECT_EQ(d.GetCurrentLevel(), (Pair<int, int>(1, 2)));
    EXPECT_EQ(d.GetCannonLevelBySlotIndex(1), 2);
    EXPECT_EQ(d.GetHurtLevel(), hurtBefore + 1);
    EXPECT_EQ(Global::DoubleEarning, 2);
    EXPECT_TRUE(Shown(again.Form()->EleCdBlock));
    EXPECT_NE(again.Form()->DoubleEarningText->text(), "");
    EXPECT_EQ(again.Form()->FireSlotList.size(), 5u);
}

}  // namespace
}  // namespace tw::game
