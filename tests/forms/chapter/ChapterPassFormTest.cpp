// The level-pass reward: the count-up, taking the reward plainly or by video, and the sea's answer
// (the new-level banner for the next level), on the real game.
#include <string>
#include <vector>

#include "ChapterFormsTestUtil.h"
#include "core/AdType.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "engine/Sequence.h"
#include "engine/Text.h"
#include "forms/ChapterPassForm.h"
#include "forms/NewChapterForm.h"

namespace tw::game::test {
namespace {

const DRChapter* Chapter(int id) {
    const auto* t = DataTableExtension::GetTable<DRChapter>();
    return t ? t->GetDataRow(id) : nullptr;
}

// What each frame showed: read at the end of the frame before the form's own end-of-frame step
// (this probe has waited since earlier frames, so it resumes first), i.e. what was drawn.
tw::Task ShownTextCo(const tw::Text* text, std::vector<std::string>* out) {
    while (true) {
        co_await tw::EndOfFrame();
        out->push_back(text->text());
    }
}

// Level 1-1 pays 1000 for its pass.
std::vector<Cell> RewardOf1000() { return {{"Chapter", 1, "101", 3, "1000"}}; }

TEST(ChapterPassCountUp, ValueIsTheRewardInWholeTenthsOfHalfASecond) {
    const BigInteger huge("123456789012345678901234567890");
    struct Case {
        BigInteger reward;
        float t;
        BigInteger shown;
    } cases[] = {
        {BigInteger(1000), 0.0f, BigInteger(0)},
        {BigInteger(1000), 0.049f, BigInteger(0)},
        {BigInteger(1000), 0.05f, BigInteger(100)},
        {BigInteger(1000), 0.26f, BigInteger(500)},
        {BigInteger(1000), 0.499f, BigInteger(900)},
        {BigInteger(1000), 0.5f, BigInteger(1000)},
        {BigInteger(1000), 3.0f, BigInteger(1000)},
        {BigInteger(73), 0.25f, BigInteger(36)},
        {huge, 0.3f, huge * BigInteger(6) / BigInteger(10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChapterPassForm::CountUpValue(c.reward, c.t), c.shown) << c.reward.ToString() << " at " << c.t;
}

TEST(ChapterPassForm, RewardClimbsByTenthsAndEndsOnItWithinHalfASecond) {
    ChapterRun run(RewardOf1000());
    ASSERT_NE(run.Start(), nullptr);
    auto* form = run.Open<ChapterPassForm>(UIFormId::LevelPassForm, Chapter(101));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->RewardText, nullptr);
    EXPECT_EQ(form->RewardText->text(), "") << "the reward shows only after its tween";
    EXPECT_EQ(form->LevelText->parameters().at("Int1"), "1");
    EXPECT_EQ(form->LevelText->parameters().at("Int2"), "1");

    std::vector<std::string> frames;
    tw::SequenceHost probe;
    probe.StartSequence(ShownTextCo(form->RewardText, &frames));
    const std::string full = BigInteger(1000).CustomString();
    ASSERT_TRUE(run.RunUntil([&] { return !frames.empty() && frames.back() == full; }, 90));
    std::vector<std::string> shown;
    int first = -1, last = -1;
    for (int f = 0; f < static_cast<int>(frames.size()); ++f) {
        if (frames[f].empty()) continue;
        if (first < 0) first = f;
        if (shown.empty() || shown.back() != frames[f]) shown.push_back(frames[f]);
        last = f;
    }
    std::vector<std::string> tenths;
    for (int k = 0; k <= 10; ++k) tenths.push_back(BigInteger(100 * k).CustomString());
    EXPECT_EQ(shown, tenths);
    ASSERT_GE(first, 0);
    ASSERT_GE(last, first);
    EXPECT_LE((last - first) * kFrame, ChapterPassForm::kCountUpSeconds + 0.001f);
    run.Run(10);
    EXPECT_EQ(form->RewardText->text(), BigInteger(1000).CustomString()) << "the count-up ends on the reward";
    EXPECT_TRUE(run.answers.Of(BgCommonEventType::LevelPassing).empty())
        << "nothing is taken before a button is pressed";
}

// Plain button and watched video: LevelPassing with the reward or four times it, the form closes,
// and the sea opens the banner of the next level with that amount, which passes it on at its close.
TEST(ChapterPassForm, TakingTheRewardPassesItToTheNextLevelsBanner) {
    struct Case {
        const char* button;
        int paid;
    } cases[] = {{"NormalButton", 1000}, {"AdButton", 4000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ChapterRun run(RewardOf1000(), app::AdsMode::Complete);
        ASSERT_NE(run.Start(), nullptr);
        auto* form = run.Open<ChapterPassForm>(UIFormId::LevelPassForm, Chapter(101));
        ASSERT_NE(form, nullptr);
        run.RunSeconds(1.2f);
        GameObject* button =
            std::string(c.button) == "AdButton" ? form->AdButton->gameObject() : form->NormalButton->gameObject();
        run.Tap(button);
        // A second press while it closes takes nothing more.
        if (form->Available()) run.Tap(button);
        ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::LevelPassForm); }, 60)) << "the form closes";

        auto passing = run.answers.Of(BgCommonEventType::LevelPassing);
        ASSERT_EQ(passing.size(), 1u);
        EXPECT_EQ(Big(passing[0]->extra), BigInteger(c.paid));

        auto* banner = run.OpenForm<NewChapterForm>(UIFormId::NewChapterForm);
        ASSERT_NE(banner, nullptr) << "the sea announces the next level";
        EXPECT_EQ(banner->Level, 102);
        EXPECT_EQ(banner->Reward, BigInteger(c.paid));
        EXPECT_TRUE(run.answers.Of(BgCommonEventType::LevelPass).empty()) << "the pass waits for the banner";
        ASSERT_TRUE(run.RunUntil([&] { return !run.IsOpen(UIFormId::NewChapterForm); }, 150));
        run.Run(2);
        auto pass = run.answers.Of(BgCommonEventType::LevelPass);
        ASSERT_EQ(pass.size(), 1u);
        EXPECT_EQ(Big(pass[0]->extra), BigInteger(c.paid));
    }
}

// A video that was not watched, or was asked for by someone else, pays nothing and the form stays.
TEST(ChapterPassForm, VideoNotWatchedOrOfAnotherKindChangesNothing) {
    ChapterRun run(RewardOf1000(), app::AdsMode::Fail);
    ASSERT_NE(run.Start(), nullptr);
    auto* form = run.Open<ChapterPassForm>(UIFormId::LevelPassForm, Chapter(101));
    ASSERT_NE(form, nullptr);
    run.RunSeconds(1.0f);
    run.Tap(form->AdButton->gameObject());
    run.Run(10);
    form->AdEvent(false, AdType::LevelPass);
    form->AdEvent(true, AdType::UnlockSlot);
    form->AdEvent(true, AdType::NewCannonReward);
    run.Run(10);
    EXPECT_TRUE(run.answers.Of(BgCommonEventType::LevelPassing).empty());
    EXPECT_TRUE(run.IsOpen(UIFormId::LevelPassForm));
    // The plain button still works afterwards.
    run.Tap(form->NormalButton->gameObject());
    run.Run(2);
    auto passing = run.answers.Of(BgCommonEventType::LevelPassing);
    ASSERT_EQ(passing.size(), 1u);
    EXPECT_EQ(Big(passing[0]->extra), BigInteger(1000));
}

}  // namespace
}  // namespace tw::game::test
