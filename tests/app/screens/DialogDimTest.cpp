// On a window wider than the portrait column, an open dialog dims the whole window: the bands
// beside the column darken with the sea inside it, and the dim goes again with the dialog.
#include <gtest/gtest.h>

#include <utility>

#include "core/GameEntry.h"
#include "core/UIForms.h"
#include "framework/UIManager.h"
#include "support/GameRun.h"

namespace tw::game {
namespace {

using namespace tw::test;

TEST(DialogDim, CoversTheBandsBesideTheColumnOnAWideWindow) {
    GameRun run(RunOptions().Window(1280, 720).Seed(7).Ads(app::AdsMode::Complete));
    ASSERT_NE(run.Start({}, 30), nullptr);
    // The column is 720 x 9/16 = 405 wide, centred: the middle of the band left of it.
    const PixelRect band{40, 250, 120, 200};
    auto before = run.Screenshot("before.png");
    ASSERT_TRUE(before);

    for (UIFormId id : {UIFormId::ShopForm, UIFormId::SettingForm}) {
        SCOPED_TRACE(static_cast<int>(id));
        ASSERT_TRUE(UIForms::Open(*GameEntry::UI, id));
        run.RunSeconds(1.0f);
        auto open = run.Screenshot("open.png");
        ASSERT_TRUE(open);
        const double bandDim = static_cast<double>(open->Average(band).Sum()) / before->Average(band).Sum();
        EXPECT_LT(bandDim, 0.75) << "the band stays lit: " << before->Average(band) << " -> " << open->Average(band);

        GameEntry::UI->CloseUIForm(UIForms::Find(*GameEntry::UI, id));
        run.RunSeconds(0.5f);
        auto closed = run.Screenshot("closed.png");
        ASSERT_TRUE(closed);
        EXPECT_LT(before->MeanDistance(*closed, band), 6) << "the band stays dim after the dialog closed";
    }
}

// The tutorial's mask dims around its hole: on a wide window its bands reach the window's sides.
TEST(DialogDim, TheTutorialMaskCoversTheBandsToo) {
    const PixelRect left{40, 250, 120, 200}, right{1120, 250, 120, 200};
    auto bandsOf = [&](bool tutorial) {
        GameRun run(RunOptions().Window(1280, 720).Seed(7).Tutorial(tutorial));
        EXPECT_NE(run.Start({}, 60), nullptr);
        auto shot = run.Screenshot("bands.png");
        EXPECT_TRUE(shot);
        return shot ? std::pair{shot->Average(left).Sum(), shot->Average(right).Sum()} : std::pair{0, 0};
    };
    const auto lit = bandsOf(false);
    const auto masked = bandsOf(true);
    ASSERT_GT(lit.first, 0);
    ASSERT_GT(lit.second, 0);
    EXPECT_LT(masked.first, lit.first * 0.75) << lit.first << " -> " << masked.first;
    EXPECT_LT(masked.second, lit.second * 0.75) << lit.second << " -> " << masked.second;
}

}  // namespace
}  // namespace tw::game
