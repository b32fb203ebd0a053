// A busy sea, rendered offscreen and saved: swimming fish, a formation, tips and particles.
#include <gtest/gtest.h>

#include <set>

#include "core/PersistentDataComponent.h"
#include "mainscreen/GameForm.h"
#include "engine/Sprite.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "core/Constant.h"
#include "../SeaRun.h"

namespace tw::game::test {
namespace {

TEST(SeaScreenshot, BusySeaAfterAFewSeconds) {
    // The first formation comes after 2 s instead of 40, so a short run shows one.
    SeaRun run(Params{{"FishGroup_Show", "2"}}, RunOptions().Seed(4321));
    ASSERT_TRUE(run.Boot());
    ASSERT_TRUE(run.UntilSaveReady());
    GameEntry::PersistentData->SetCurrentLevel(1, 3);  // mid fish, and the treasure from this level
    GameBackground* director = run.UntilDirector(0);
    ASSERT_NE(director, nullptr);
    run.RunSeconds(11);

    // A streak in the formation: the combo label shows and counts.
    int groupKills = 0;
    std::set<Fish*> hit;
    for (int step = 0; step < 6; ++step) {
        for (Fish* f : director->GetFishList())
            if (f->IsGroupFish() && f->Available() && !f->DontFire() && GameBackground::InFiringBox(f->Position()) &&
                hit.insert(f).second) {
                f->PlayDeadAnim();
                ++groupKills;
                break;
            }
        run.Run(4);
    }
    // Ordinary kills for coin tips and coins, and a damage number on a big fish.
    int kills = 0;
    for (Fish* f : std::vector<Fish*>(director->GetFishList())) {
        if (kills >= 2) break;
        if (f->GetFishType() == 1 && !f->IsGroupFish() && f->Available() && !f->DontFire() &&
            GameBackground::InFiringBox(f->Position())) {
            f->PlayDeadAnim();
            ++kills;
        }
    }
    for (Fish* f : director->GetFishList())
        if (f->GetFishType() == 2 && f->Available() && !f->DontFire()) {
            f->GotDamage(BigInteger(57), false);
            break;
        }
    auto crit = std::make_shared<BloodReduceTipData>(EntityExtension::GenerateSerialId(run.entities()),
                                                     Constant::EntityConst::BloodReduceTip);
    crit->SetPosition({2.2f, 1.2f, 0});
    crit->Critical = BigInteger(240);
    EntityExtension::ShowBloodReduceTip(run.entities(), crit);
    run.Run(7);

    int swimming = 0, formation = 0;
    for (Fish* f : director->GetFishList()) {
        if (!f->Available() || !GameBackground::InFiringBox(f->Position())) continue;
        ++swimming;
        formation += f->IsGroupFish();
    }
    EXPECT_GE(swimming, 6);
    EXPECT_GE(formation, 3);
    EXPECT_GE(groupKills, 4);
    EXPECT_NE(director->GetComboObject(), nullptr);
    EXPECT_GE(run.CountShown("DeadTip"), 1);
    EXPECT_EQ(run.CountShown("Treasure"), 1);

    // The fish are drawn where they swim: hiding the ones in view changes the picture at each of
    // them, wherever the UI does not cover the water, and little elsewhere.
    const auto busy = run.Screenshot("busy_sea.png");
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->width(), 1080);
    EXPECT_EQ(busy->height(), 1920);
    std::vector<Fish*> inView;
    for (Fish* f : director->GetFishList())
        if (f->Available() && !f->DontFire() && GameBackground::InFiringBox(f->Position())) inView.push_back(f);
    for (Fish* f : inView) f->CachedObject()->SetActive(false);
    const auto backdrop = run.Screenshot("backdrop.png");
    for (Fish* f : inView) f->CachedObject()->SetActive(true);
    ASSERT_TRUE(backdrop);

    GameObject* ui = run.Form()->CachedObject();
    const PixelRect title = run.ScreenRectOf(*ui->Find("Panel_Title")),
                    boost = run.ScreenRectOf(*ui->Find("Panel_Boost/Button_MoreFish"));
    const PixelRect tools = run.ScreenRectOf(*ui->Find("Item")), fire = run.ScreenRectOf(*ui->Find("Panel_Fire"));
    const PixelRect water{boost.x + boost.w, title.y + title.h, tools.x - boost.x - boost.w,
                          fire.y - title.y - title.h};
    int seen = 0;
    for (Fish* f : inView) {
        const PixelRect at = ScreenSquare(run.engine(), f->Position(), 30);
        if (at.x < water.x || at.y < water.y || at.x + at.w > water.x + water.w || at.y + at.h > water.y + water.h)
            continue;
        ++seen;
        EXPECT_GT(busy->MeanDistance(*backdrop, at), 20.0) << "no fish drawn at " << at;
    }
    EXPECT_GE(seen, 2) << "fish in the open water " << water;
    EXPECT_LT(busy->MeanDistance(*backdrop, busy->Whole()), 15.0);
}

}  // namespace
}  // namespace tw::game::test
