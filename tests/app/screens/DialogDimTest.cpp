// On a window wider than the portrait column, an open dialog dims the whole window: the bands
// beside the column darken with the sea inside it, and the dim goes again with the dialog.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tw::game
