// A busy sea, rendered offscreen and saved: swimming fish, a formation, tips and particles.
#include <gtest/gtest.h>

#include <set>

#include "core/PersistentDataComponent.h"
#include "engine/Sprite.h"
#include "sea/EntityExtension.h"
#include "sea/Fish.h"
#include "core/Constant.h"
#include "SeaTestUtil.h"

namespace tw::game::test {
namespace {

TEST(SeaScreenshot, BusySeaAfterAFewSeconds) {
    // The first formation comes after 2 s instead of 40, so a short run shows one.
    SeaRun run(AssetsWithParams({{"FishGroup_Show", "2"}}), 4321);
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

    std::string file = std::string(TW_BINARY_DIR) + "/sea_director_screenshot.png";
    std::string error;
    ASSERT_TRUE(run.engine().SaveScreenshot(file, &error)) << error;
    // The picture is the sea, not a blank frame: many distinct colours.
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        bytes = ss.str();
    }
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(DecodeImage(data, false, w, h, rgba, &error)) << error;
    EXPECT_EQ(w, 1080);
    EXPECT_EQ(h, 1920);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4 * 97)
        colours.insert((rgba[i] >> 3) << 10 | (rgba[i + 1] >> 3) << 5 | (rgba[i + 2] >> 3));
    EXPECT_GT(colours.size(), 300u);
    std::printf("screenshot: %s (%d fish in view, %d in the formation)\n", file.c_str(), swimming, formation);
}

}  // namespace
}  // namespace tw::game::test
