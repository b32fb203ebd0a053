// The whole way a player takes a boost or cuts a cooldown: a press on the main screen's button opens
// its offer, the offer's video (or diamonds) is taken in the dialog, the main screen runs the timer,
// and a restart later resumes it from the stored start time. Wall clock pinned, videos answered at once.
#include <gtest/gtest.h>

#include <string>

#include "core/DataTables/DRParam.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace tw::game {
namespace {

const DateTime kStart = *DateTime::FromParts(2026, 6, 2, 9, 0, 0);
DateTime s_Now = kStart;

class OfferRun : public tw::test::GameRun {
public:
    OfferRun(const tw::test::fs::path& dataDir, const SaveSeed& seed)
        : GameRun(tw::test::RunOptions().Seed(11).Ads(app::AdsMode::Complete).DataDir(dataDir)) {
        DateTime::SetNowProvider([] { return s_Now; });
        ok = Start(seed, 10) != nullptr;
    }
    ~OfferRun() {
        runner().Finish();
        DateTime::SetNowProvider({});
    }
    GameForm& F() const { return *Form(); }
    PersistentDataComponent& Data() const { return *GameEntry::PersistentData; }
    // Presses `button`, waits for the dialog `id` to open, presses its child `choice`, and waits for
    // the dialog to have closed again.
    bool TakeOffer(GameObject* button, UIFormId id, const std::string& choice) {
        if (!button) return false;
        Click(button);
        if (!RunUntil([&] { return OpenForm<fw::UIFormLogic>(id) != nullptr; }, 60)) return false;
        Run(15);  // the open animation
        fw::UIFormLogic* dialog = OpenForm<fw::UIFormLogic>(id);
        GameObject* target = dialog ? dialog->CachedObject()->FindDeep(choice, false) : nullptr;
        if (!target) return false;
        Click(target);
        return RunUntil([&] { return OpenForm<fw::UIFormLogic>(id) == nullptr; }, 90);
    }
    bool ok = false;
};

bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

int DRParamInt(const char* name) {
    const DRParam* row = DRParam::Find(name);
    EXPECT_NE(row, nullptr) << name;
    return row ? std::stoi(row->Value) : 0;
}

TEST(OfferToTimer, BoostsAndACooldownCutTakenInTheirDialogsRunAndResumeAfterARestart) {
    tw::test::TempDir save("offer-to-timer");
    s_Now = kStart;
    int diamondsBefore = 0;
    {
        OfferRun run(save.path(), [](PersistentDataComponent& d) {
            d.SetCurrentLevel(8, 1);  // every tool unlocked, no tutorial step pending
            d.SetDiamondCount(100);
            d.SetLaserDate(kStart);  // the laser has just been used: it cools down
        });
        ASSERT_TRUE(run.ok);
        GameForm& f = run.F();
        diamondsBefore = run.Data().GetDiamondCount();
        ASSERT_TRUE(Shown(f.LaserCDBlock));

        EXPECT_TRUE(run.TakeOffer(f.DoubleEarningButton->gameObject(), UIFormId::DoubleEarningForm, "AdButton"));
        EXPECT_TRUE(run.TakeOffer(f.MoreFishButton->gameObject(), UIFormId::MoreFishForm, "AdButton"));
        EXPECT_TRUE(run.TakeOffer(f.FireDurationButton->gameObject(), UIFormId::DoubleBullet, "AdButton"));
        EXPECT_TRUE(run.TakeOffer(f.DiamondBonusButton->gameObject(), UIFormId::DiamondExchange, "AdButton"));
        EXPECT_TRUE(run.TakeOffer(f.LaserToolButton->gameObject(), UIFormId::ReduceCDForm, "DiamondButton"));
        run.Run(3);

        EXPECT_EQ(Global::DoubleEarning, 2);
        EXPECT_TRUE(Global::MoreFish);
        EXPECT_TRUE(Global::ShortFireDuration);
        EXPECT_FALSE(Shown(f.DiamondBonusButton->gameObject()));  // away for its wait
        EXPECT_FALSE(Shown(f.LaserCDBlock));                      // the cut made the laser ready
        EXPECT_TRUE(Shown(f.LaserCircle));
        EXPECT_EQ(run.Data().GetLaserDate(), DateTime::MinValue);
        // The gift paid its diamonds, the cut took its price.
        EXPECT_EQ(run.Data().GetDiamondCount(), diamondsBefore + DRParamInt("DiamondExchange_Qty") -
                                                    DRParamInt("Item_CD_Reduce_Diamond"));
        EXPECT_NE(f.DoubleEarningText->text(), "");
    }

    // 100 s later (the clock stood still during the first run, so every boost started at kStart).
    s_Now = kStart.AddSeconds(100);
    OfferRun again(save.path(), {});
    ASSERT_TRUE(again.ok);
    GameForm& f = again.F();
    const int earning = DRParamInt("DoubleIncome_Duration") - 100;
    const int fish = DRParamInt("DoubleFish_Duration") - 100;
    // Ten frames of the new run have passed since the open: a third of a second off the remainder.
    auto clock = [](int s) { return std::to_string((s - 1) / 60) + ":" + (((s - 1) % 60) < 10 ? "0" : "") +
                                    std::to_string((s - 1) % 60); };
    EXPECT_EQ(f.DoubleEarningText->text(), clock(earning));
    EXPECT_EQ(f.MoreFishText->text(), clock(fish));
    EXPECT_EQ(Global::DoubleEarning, 2);
    EXPECT_TRUE(Global::MoreFish);
    EXPECT_TRUE(Global::ShortFireDuration);
    EXPECT_FALSE(Shown(f.DiamondBonusButton->gameObject()));
    EXPECT_FALSE(Shown(f.LaserCDBlock));
    EXPECT_TRUE(Shown(f.LaserCircle));
}

}  // namespace
}  // namespace tw::game
