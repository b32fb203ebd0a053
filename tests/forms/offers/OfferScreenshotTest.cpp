// Every offer dialog rendered offscreen over the main screen, in both languages, checked where its
// parts should be: the ribbon's gold behind the title and the panel's pale well under the picture.
// Set TW_KEEP_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <string>

#include "OfferRun.h"
#include "core/Pair.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/SettingService.h"
#include "forms/ReviewForm.h"

namespace tw::game::test {
namespace {

bool Gold(Rgb c) { return c.r > 200 && c.g > 110 && c.b < 120; }
bool Blue(Rgb c) { return c.b > 150 && c.b > c.r + 40; }
bool Pale(Rgb c) { return c.r > 200 && c.g > 220 && c.b > 230; }

struct Shot {
    const char* name;
    UIFormId id;
    fw::UserData data;
    bool goldRibbon;
};

class OfferScreenshots : public ::testing::TestWithParam<const char*> {};

TEST_P(OfferScreenshots, EachDialogShowsItsRibbonAndPanel) {
    const std::string language = GetParam();
    OfferRun run;
    ASSERT_TRUE(run.Boot());
    run.services().Setting->SetString("Setting.Language", language);
    ASSERT_NE(run.StartListening([](PersistentDataComponent& d) {
        d.SetDiamondCount(4);  // below the cooldown price: its diamond button shows blocked
        d.SetLaserDate(DateTime::Now());
    }),
              nullptr);
    const Shot shots[] = {
        {"double_earning", UIFormId::DoubleEarningForm, {}, true},
        {"more_fish", UIFormId::MoreFishForm, {}, true},
        {"double_bullet", UIFormId::DoubleBullet, {}, true},
        {"diamond_exchange", UIFormId::DiamondExchange, {}, true},
        {"reduce_cd", UIFormId::ReduceCDForm,
         Pair<int, SpritePtr>(2, SpriteCache::Instance().Get("Game/Textures/UI/Icon_Laser.png")), true},
        {"treasure", UIFormId::TreasureForm, {}, true},
        {"offline", UIFormId::OfflineEarning, BigInteger(123456), true},
        {"rating", UIFormId::RatingForm, {}, false},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(run.Open<fw::UIFormLogic>(s.id, s.data), nullptr);
        if (s.id == UIFormId::RatingForm) {
            auto* review = run.OpenForm<ReviewForm>(UIFormId::RatingForm);
            run.Run(10);
            run.Tap(review->ButtonStars[3]->gameObject());
        }
        run.RunSeconds(1.2f);
        auto shot = run.Screenshot(std::string(s.name) + "_" + language + ".png");
        ASSERT_TRUE(shot);
        // The ribbon's band left of the title, and the well's pale fill beside the picture.
        const PixelRect ribbon{shot->width() * 200 / 1080, shot->height() * 555 / 1920, shot->width() * 40 / 1080,
                               shot->height() * 20 / 1920};
        EXPECT_GT(shot->Share(ribbon, s.goldRibbon ? Gold : Blue), 0.5) << shot->Average(ribbon);
        const PixelRect well{shot->width() * 200 / 1080, shot->height() * 760 / 1920, shot->width() * 40 / 1080,
                             shot->height() * 40 / 1920};
        EXPECT_GT(shot->Share(well, Pale), 0.8) << shot->Average(well);
        run.CloseNow(s.id);
        run.CloseNow(UIFormId::TipMessageForm);
        run.Run(2);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, OfferScreenshots, ::testing::Values("ChineseSimplified", "English"));

}  // namespace
}  // namespace tw::game::test
