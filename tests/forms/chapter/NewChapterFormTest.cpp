// The new-level banner: a plain level closes by itself; a level that brings a skill or a tool
// waits for its button and flies the board to the main screen's button; closing passes the level.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ChapterFormsTestUtil.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/Pair.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "forms/NewChapterForm.h"

namespace tw::game::test {
namespace {

using Category = DRUpgrade::UpCategory;

// The main screen with its upgrade and tool buttons at known, distinct places; it remembers
// which tool's button was asked for.
class PlacedButtonsGameForm : public GameForm {
public:
    static constexpr Vec3 kUpgrade{930, 120, 0};
    static Vec3 Tool(Category c) { return {980, 700.0f + 60.0f * static_cast<float>(c), 0}; }
    static inline std::vector<Category> asked;

    Vec3 GetUpgradeButtonPosition() const override { return kUpgrade; }
    Vec3 GetToolButtonPosition(Category c) const override {
        asked.push_back(c);
        return Tool(c);
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

float TipAlpha(const NewChapterForm& f) {
    auto* g = f.PanelTip ? f.PanelTip->GetComponent<CanvasGroup>() : nullptr;
    return g ? g->alpha : -1.0f;
}

// Level 1-2 brings nothing: the banner shows, leaves, and the form closes by itself; opened
// again it does the same (its tweens were rewound).
TEST(NewChapterForm, PlainLevelShowsItsBannerAndClosesByItself) {
    ChapterRun run;
    ASSERT_NE(run.Start(), nullptr);
    ASSERT_EQ(NewChapterForm::FindTip(102), nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto* form = run.Open<NewChapterForm>(UIFormId::NewChapterForm, Pair<int, BigInteger>(102, BigInteger(500)));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->DRTip, nullptr);
        EXPECT_EQ(form->LevelText->parameters().at("Int1"), "1");
        EXPECT_EQ(form->LevelText->parameters().at("Int2"), "2");
        EXPECT_GT(form->PanelBoard->rect().anchoredPosition.x, 300.0f) << "the level's ribbon comes in from the right";
        run.RunSeconds(1.0f);
        EXPECT_NEAR(form->PanelBoard->rect().anchoredPosition.x, 0.0f, 1.0f) << "and is in";

        int frames = 0;
        float tipAlpha = 0;
        while (run.IsOpen(UIFormId::NewChapterForm) && frames < 200) {
            tipAlpha = std::max(tipAlpha, TipAlpha(*form));
            run.Run(1);
            ++frames;
        }
        const float seconds = 1.0f + frames * kFrame;
        EXPECT_FALSE(run.IsOpen(UIFormId::NewChapterForm)) << "a plain banner closes by itself";
        EXPECT_GT(seconds, 1.5f) << "it stays long enough to read";
        EXPECT_LT(seconds, 5.0f);
        EXPECT_EQ(tipAlpha, 0.0f) << "no skill panel on a plain level";
        run.Run(2);
        auto pass = run.answers.Of(BgCommonEventType::LevelPass);
        ASSERT_EQ(pass.size(), static_cast<std::size_t>(round + 1));
        EXPECT_EQ(Big(pass.back()->extra), BigInteger(500));
    }
}

// Tips row 12 (the electric net, a tool) at 2-3 and row 5 (net chance, a skill) at 1-4.
TEST(NewChapterForm, SkillOrToolWaitsForItsButtonThenFliesToThatButton) {
    struct Case {
        int level;
        int tipId;
        const char* title;
        bool tool;
    } cases[] = {{203, 12, "New_Item", true}, {104, 5, "New_Skill", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlacedButtonsGameForm::asked.clear();
        ChapterRun run;
        ASSERT_NE(run.Start([](fw::Services& s) { s.UI->RegisterLogic<PlacedButtonsGameForm>("GameForm"); }), nullptr);
        ASSERT_NE(dynamic_cast<PlacedButtonsGameForm*>(run.Form()), nullptr);
        auto* form =
            run.Open<NewChapterForm>(UIFormId::NewChapterForm, Pair<int, BigInteger>(c.level, BigInteger(700)));
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->DRTip, nullptr);
        EXPECT_EQ(form->DRTip->Id(), c.tipId);
        EXPECT_EQ(form->IsSkill, !c.tool);
        EXPECT_EQ(form->TitleText->term(), c.title);
        EXPECT_EQ(form->DescText->term(), form->DRTip->Desc);
        ASSERT_NE(form->ItemIcon->sprite, nullptr);
        EXPECT_NE(form->ItemIcon->sprite->name.find(form->DRTip->Icon), std::string::npos);

        run.RunSeconds(6.0f);
        ASSERT_TRUE(run.IsOpen(UIFormId::NewChapterForm)) << "a skill or tool banner waits for its button";
        EXPECT_EQ(TipAlpha(*form), 1.0f) << "its panel shows";
        EXPECT_TRUE(run.answers.Of(BgCommonEventType::LevelPass).empty());

        const Vec3 orgLocal = form->SkillBoard->transform().LocalPosition();
        const Vec3 start = form->SkillBoard->transform().Position();
        const Vec3 target =
            c.tool ? PlacedButtonsGameForm::Tool(Category::Electrified) : PlacedButtonsGameForm::kUpgrade;
        const std::int64_t pressed = run.FrameIndex();
        run.Tap(form->CloseButton->gameObject());
        if (c.tool) EXPECT_EQ(PlacedButtonsGameForm::asked, std::vector<Category>{Category::Electrified});
        else EXPECT_TRUE(PlacedButtonsGameForm::asked.empty());
        // Frame by frame: on the straight line from where it was to the button, always further
        // along (a second press mid-flight starts nothing new), there after one second.
        const Vec3 path = target - start;
        const float length2 = path.x * path.x + path.y * path.y;
        float along = 0;
        bool again = false;
        while (run.FrameIndex() - pressed < 60) {
            const Vec3 p = form->SkillBoard->transform().Position();
            const Vec3 d = p - start;
            const float f = (d.x * path.x + d.y * path.y) / length2;
            EXPECT_NEAR(d.x * path.y - d.y * path.x, 0.0f, 2.0f * std::sqrt(length2)) << "off the line";
            EXPECT_GE(f, along - 1e-4f) << "went back";
            along = f;
            if (f >= 1.0f - 1e-4f) break;
            if (!again && f > 0.3f) {
                again = true;
                run.Tap(form->CloseButton->gameObject());
            } else {
                run.Run(1);
            }
        }
        EXPECT_TRUE(again);
        const float seconds = static_cast<float>(run.FrameIndex() - pressed) * kFrame;
        ExpectNear(form->SkillBoard->transform().Position(), target, 0.5f, "at the button");
        EXPECT_LE(seconds, NewChapterForm::kFlySeconds + 2 * kFrame) << "within a second";
        EXPECT_GE(seconds, NewChapterForm::kFlySeconds - 2 * kFrame) << "over a second";

        ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::NewChapterForm); }, 150)) << "then it closes";
        run.Run(2);
        auto pass = run.answers.Of(BgCommonEventType::LevelPass);
        ASSERT_EQ(pass.size(), 1u);
        EXPECT_EQ(Big(pass[0]->extra), BigInteger(700));
        ExpectNear(form->SkillBoard->transform().LocalPosition(), orgLocal, 0.01f,
                   "back in place for the next opening");
    }
}

// Two passes delivered together (a double tap that got through) announce the level once and
// pass it once.
TEST(NewChapterForm, TheSeaOpensOneBannerForTwoPassesAtOnce) {
    ChapterRun run;
    ASSERT_NE(run.Start(), nullptr);
    for (int i = 0; i < 2; ++i) {
        auto e = GameEntry::Event->Acquire<BackgroundCommonEvent>();
        e->EventType = BgCommonEventType::LevelPassing;
        e->ExtraData = BigInteger(300);
        GameEntry::Event->Fire(nullptr, std::move(e));
    }
    ASSERT_TRUE(run.RunUntil([&] { return run.IsOpen(UIFormId::NewChapterForm); }, 10));
    run.Run(5);
    EXPECT_EQ(GameEntry::UI->GetUIForms("Game/UI/UIForms/NewChapterForm.json").size(), 1u);
    ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::NewChapterForm); }, 200));
    run.Run(10);
    EXPECT_EQ(run.answers.Of(BgCommonEventType::LevelPass).size(), 1u);
}

}  // namespace
}  // namespace tw::game::test
