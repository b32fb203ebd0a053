// The three forms rendered offscreen over the main screen, checked where their parts should be:
// the gold ribbon and the reward, the skill panel only when there is a skill, the boss banner's
// red band and hazard stripes. Set TW_KEEP_SHOTS to a folder to keep the pictures.
#include <algorithm>
#include <string>

#include "ChapterFormsTestUtil.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Pair.h"
#include "framework/SettingService.h"
#include "forms/BossForm.h"
#include "forms/ChapterPassForm.h"
#include "forms/NewChapterForm.h"

namespace tw::game::test {
namespace {

bool Gold(Rgb c) { return c.r > 200 && c.g > 110 && c.g < 235 && c.b < 120; }
bool Pale(Rgb c) { return c.r > 200 && c.g > 220 && c.b > 230; }
bool Red(Rgb c) { return c.r > 50 && c.r > 3 * std::max(c.g, c.b); }
bool Light(Rgb c) { return c.r > 200 && c.g > 180; }
bool Yellow(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 80; }
bool Dark(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }

const DRChapter* Chapter(int id) { return DataTableExtension::GetTable<DRChapter>()->GetDataRow(id); }

// In two languages: the texts differ in length, the layout must hold for both.
class ChapterFormsScreenshot : public ::testing::TestWithParam<const char*> {};

TEST_P(ChapterFormsScreenshot, EachFormShowsItsParts) {
    const std::string language = GetParam();
    ChapterRun run;
    ASSERT_NE(run.Start([&](fw::Services& s) { s.Setting->SetString("Setting.Language", language); }), nullptr);
    auto Screenshot = [&](const std::string& name) { return run.Screenshot(name + "_" + language + ".png"); };

    // Level pass: the ribbon across the panel's top (left of its title), the reward on its plate.
    ASSERT_NE(run.Open<ChapterPassForm>(UIFormId::LevelPassForm, Chapter(101)), nullptr);
    run.RunSeconds(1.5f);
    auto shot = Screenshot("level_pass");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Gold(shot->At(260, 640))) << shot->At(260, 640);
    int rewardLight = 0;  // the number's light fill on the dark plate
    for (int x = 540; x < 700; x += 2) rewardLight += Light(shot->At(x, 1032));
    EXPECT_GT(rewardLight, 5);
    run.Tap(run.OpenForm<ChapterPassForm>(UIFormId::LevelPassForm)->NormalButton->gameObject());
    ASSERT_TRUE(run.RunUntil([&] { return run.IsOpen(UIFormId::NewChapterForm); }, 60));

    // The next level's banner (plain): the ribbon, and no skill panel where it would be.
    run.RunSeconds(1.0f);
    shot = Screenshot("new_level_plain");
    ASSERT_TRUE(shot);
    EXPECT_FALSE(Pale(shot->At(300, 1115))) << shot->At(300, 1115);
    ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::NewChapterForm); }, 150));

    // A level with a tool: the panel's pale well under the board.
    auto* tool = run.Open<NewChapterForm>(UIFormId::NewChapterForm, Pair<int, BigInteger>(203, BigInteger(9)));
    ASSERT_NE(tool, nullptr);
    run.RunSeconds(1.5f);
    shot = Screenshot("new_level_tool");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Pale(shot->At(300, 1115))) << shot->At(300, 1115);
    run.Tap(tool->CloseButton->gameObject());
    run.RunSeconds(0.5f);
    EXPECT_TRUE(Screenshot("new_level_tool_flying"));
    ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::NewChapterForm); }, 150));

    // Boss start: a red band with yellow and black stripes along its top edge.
    ASSERT_NE(run.Open<BossForm>(UIFormId::BossForm, Chapter(205)), nullptr);
    run.RunSeconds(1.2f);
    shot = Screenshot("boss_start");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Red(shot->At(200, 1340))) << shot->At(200, 1340);
    int yellow = 0, dark = 0;
    for (int x = 0; x < 1080; x += 5) {
        yellow += Yellow(shot->At(x, 1127));
        dark += Dark(shot->At(x, 1127));
    }
    EXPECT_GT(yellow, 40);
    EXPECT_GT(dark, 40);
    ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::BossForm); }, 150));

    // Boss failure: the band is in the middle, none where the start's was.
    ASSERT_NE(run.Open<BossForm>(UIFormId::BossForm), nullptr);
    run.RunSeconds(1.2f);
    shot = Screenshot("boss_failed");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Red(shot->At(200, 1040))) << shot->At(200, 1040);
    EXPECT_FALSE(Red(shot->At(200, 1340))) << shot->At(200, 1340);
}

INSTANTIATE_TEST_SUITE_P(Languages, ChapterFormsScreenshot, ::testing::Values("ChineseSimplified", "English"));

}  // namespace
}  // namespace tw::game::test
