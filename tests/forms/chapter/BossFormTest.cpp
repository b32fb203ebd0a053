// The boss banner: the start answers with the boss level's row (and the sea sends the boss), the
// failure quotes the cooldown and answers failed; and what the three forms do with user data
// they cannot use.
#include <string>

#include "ChapterFormsTestUtil.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Text.h"
#include "forms/BossForm.h"
#include "forms/ChapterPassForm.h"
#include "forms/NewChapterForm.h"
#include "framework/EntityManager.h"
#include "sea/GameBackground.h"

namespace tw::game::test {
namespace {

using FormEvent = GameFormEvent::GameFormEventType;

// Gives null when the chapter table is not loaded, so the banner test asserts on the result before
// it reads the row's Type and Icon.
const DRChapter* Chapter(int id) {
    const auto* t = DataTableExtension::GetTable<DRChapter>();
    return t ? t->GetDataRow(id) : nullptr;
}

// Walks the loaded entities and returns the first whose logic is a GameBackground. The
// dynamic_cast turns other logics, and an entity without one, into null, so they are passed over.
GameBackground* Director() {
    if (!GameEntry::Entity) return nullptr;
    for (fw::Entity* e : GameEntry::Entity->GetAllLoadedEntities())
        if (auto* d = dynamic_cast<GameBackground*>(e->Logic())) return d;
    return nullptr;
}

bool Active(GameObject* obj) { return obj && obj->activeInHierarchy(); }

TEST(BossForm, StartBannerAnswersWithTheBossRowAndTheSeaSendsTheBoss) {
    ChapterRun run;
    ASSERT_NE(run.Start(), nullptr);
    const DRChapter* boss = Chapter(205);
    ASSERT_NE(boss, nullptr);
    // Guards the test data: if row 205 were not a boss level, the checks below would say nothing
    // about a boss start.
    ASSERT_EQ(boss->Type, LevelType::Boss);
    GameBackground* sea = Director();
    ASSERT_NE(sea, nullptr);
    // The state before the banner matters: only because it is false here does the true at the end
    // show that this run made the sea hold the fish back.
    ASSERT_FALSE(sea->IsSmallFishGenPaused());

    // The row given as user data selects the start panel; the failure test opens the same form
    // without any.
    auto* form = run.Open<BossForm>(UIFormId::BossForm, boss);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Active(form->StartPanel));
    EXPECT_FALSE(Active(form->FailedPanel));
    ASSERT_NE(form->BossImage->sprite, nullptr);
    EXPECT_EQ(form->BossImage->sprite->name, "Game/Textures/Fish/" + boss->Icon + ".png");

    run.RunSeconds(1.5f);
    EXPECT_TRUE(run.IsOpen(UIFormId::BossForm)) << "the banner shows a while";
    EXPECT_TRUE(run.answers.Of(BgCommonEventType::BossChallengeStart).empty())
        << "the challenge starts when the banner has finished";
    ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::BossForm); }, 150)) << "and then it closes";
    // The answers arrive through the event pool, so a few more frames pass before they are
    // counted.
    run.Run(3);
    auto start = run.answers.Of(BgCommonEventType::BossChallengeStart);
    ASSERT_EQ(start.size(), 1u);
    // The pointer form of any_cast gives null on another type instead of throwing, and the match
    // is exact: a DRChapter* without const would not be found.
    const auto* row = std::any_cast<const DRChapter*>(&start[0]->extra);
    ASSERT_NE(row, nullptr) << "the row itself travels with the event";
    // Compares addresses, so an equal copy of the row would fail.
    EXPECT_EQ(*row, boss);
    EXPECT_EQ(run.answers.Count(FormEvent::BossFormFailed), 0);
    EXPECT_TRUE(sea->IsSmallFishGenPaused()) << "the sea holds the small fish back for the boss";
}

TEST(BossForm, FailureBannerQuotesTheCooldownAndAnswersFailed) {
    // Seven minutes, so the quoted number comes from the table.
    ChapterRun run({{"Param", 2, "Boss_ChallengeCD", 3, "7"}});
    ASSERT_NE(run.Start(), nullptr);
    auto* form = run.Open<BossForm>(UIFormId::BossForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Chapter, nullptr);
    EXPECT_FALSE(Active(form->StartPanel));
    EXPECT_TRUE(Active(form->FailedPanel));
    EXPECT_EQ(form->CDText->term(), "Boss_FailedCD");
    EXPECT_EQ(form->CDText->parameters().at("Int"), "7");
    EXPECT_NE(form->CDText->text().find('7'), std::string::npos) << form->CDText->text();

    ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::BossForm); }, 150));
    run.Run(3);
    EXPECT_EQ(run.answers.Count(FormEvent::BossFormFailed), 1);
    EXPECT_TRUE(run.answers.Of(BgCommonEventType::BossChallengeStart).empty());

    // The same form opened for a start afterwards shows the start again.
    form = run.Open<BossForm>(UIFormId::BossForm, Chapter(105));
    ASSERT_NE(form, nullptr);
    // The opening before left the panels the other way round, so both are checked: a start has to
    // hide the failure panel as well as show its own.
    EXPECT_TRUE(Active(form->StartPanel));
    EXPECT_FALSE(Active(form->FailedPanel));
}

TEST(BossForm, CooldownThatIsNotAWholeNumberQuotesZeroAndSaysSo) {
    ChapterRun run({{"Param", 2, "Boss_ChallengeCD", 3, "3min"}});
    ASSERT_NE(run.Start(), nullptr);
    // "3min" starts with a digit, so a parser that stops at the first letter would give 3.
    // Expecting 0 requires the whole cell to be a number.
    EXPECT_EQ(BossForm::CooldownMinutes(), 0);
}

// A form opened with something it cannot use says so, closes at once and answers nothing, so no
// level is passed and no challenge starts or fails by mistake.
TEST(ChapterForms, UserDataTheyCannotUseClosesThemWithoutAnAnswer) {
    ChapterRun run;
    ASSERT_NE(run.Start(), nullptr);
    // The ints stand where a row or a pair belongs. BossForm has no case with empty data, because
    // that is its valid request for the failure banner.
    struct Case {
        UIFormId id;
        fw::UserData data;
    } cases[] = {
        {UIFormId::LevelPassForm, fw::UserData(101)},           {UIFormId::LevelPassForm, fw::UserData()},
        {UIFormId::NewChapterForm, fw::UserData(102)},          {UIFormId::NewChapterForm, fw::UserData()},
        {UIFormId::BossForm, fw::UserData(std::string("205"))},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.id));
        ASSERT_TRUE(UIForms::Open(*GameEntry::UI, c.id, std::move(c.data)).has_value());
        run.Run(3);
        EXPECT_FALSE(run.IsOpen(c.id));
    }
    // A late answer, fired by a tween or a timer after the forms closed, would still land in these
    // four seconds.
    run.RunSeconds(4.0f);
    for (auto type :
         {BgCommonEventType::LevelPassing, BgCommonEventType::LevelPass, BgCommonEventType::BossChallengeStart})
        EXPECT_TRUE(run.answers.Of(type).empty()) << static_cast<int>(type);
    EXPECT_EQ(run.answers.Count(FormEvent::BossFormFailed), 0);
}

}  // namespace
}  // namespace tw::game::test
