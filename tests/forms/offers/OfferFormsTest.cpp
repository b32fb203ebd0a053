// The offer dialogs in the real game: what each shows at open, what a watched video or a button
// grants or fires, and that a failed video leaves every dialog open and unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "OfferRun.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Pair.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/BoostOfferForm.h"
#include "forms/DiamondExchangeForm.h"
#include "forms/DoubleBulletForm.h"
#include "forms/DoubleEarningForm.h"
#include "forms/MoreFishForm.h"
#include "forms/OfflineForm.h"
#include "forms/ReduceCDForm.h"
#include "forms/ReviewForm.h"
#include "forms/TreasureForm.h"
#include "mainscreen/TipMessageForm.h"

namespace tw::game::test {
namespace {

using EventType = GameFormEvent::GameFormEventType;

bool Shown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
// A missing label yields a marker text, so the comparison fails with a readable message instead of
// a null dereference.
std::string TextOf(const Text* t) { return t ? t->text() : "<no text>"; }

// Returns the table's own row by reference, which lets the treasure test compare its address with
// the row the form holds.
const DRChapter& Chapter(int id) {
    const DRChapter* row = DataTableExtension::GetTable<DRChapter>()->GetDataRow(id);
    EXPECT_NE(row, nullptr) << id;
    return *row;
}

// --- the three boosts --------------------------------------------------------------------------

struct BoostCase {
    UIFormId id;
    const char* param;
    // Written into the Param table as the boost's duration; `shown` is the text the form must make
    // of it.
    const char* seconds;
    const char* shown;
    EventType event;
};

// The durations cover both clock formats: 600 s is 10:00 and 90 s is 01:30, while 3600 s needs the
// hour field and reads 01:00:00.
const BoostCase kBoosts[] = {
    {UIFormId::DoubleEarningForm, "DoubleIncome_Duration", "600", "10:00", EventType::DoubleEarning},
    {UIFormId::MoreFishForm, "DoubleFish_Duration", "3600", "01:00:00", EventType::MoreFish},
    {UIFormId::DoubleBullet, "DoubleBullet_Duration", "90", "01:30", EventType::DoubleBullet},
};

// Builds the replaced cells from the cases themselves, so the seconds in force and the text
// expected for them cannot drift apart.
std::vector<Cell> BoostCells() {
    std::vector<Cell> cells;
    for (const BoostCase& c : kBoosts) cells.push_back({"Param", 2, c.param, 3, c.seconds});
    return cells;
}

TEST(BoostOffers, EachShowsItsDurationAndAWatchedVideoFiresItsEventOnly) {
    OfferRun run(BoostCells());
    ASSERT_NE(run.StartListening(), nullptr);
    // Taken once before the loop and compared after it, so a payment by any of the three offers
    // would show.
    const BigInteger coins = run.Save().GetCoinCount();
    const int diamonds = run.Save().GetDiamondCount();
    for (const BoostCase& c : kBoosts) {
        SCOPED_TRACE(c.param);
        // One run serves all three offers, so the event of the offer before must go or the size
        // check below would count it too.
        run.fired.clear();
        auto* form = run.Open<BoostOfferForm>(c.id);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form->DurationText), c.shown);
        run.Run(10);
        run.Tap(form->AdButton->gameObject());
        ASSERT_TRUE(run.UntilClosed(c.id)) << "a watched video did not close the offer";
        ASSERT_EQ(run.fired.size(), 1u);
        EXPECT_EQ(run.fired[0].type, c.event);
        // A boost's event carries no value; its type alone says which boost was won. The cooldown
        // cut differs, as it sends the tool's flag along.
        EXPECT_FALSE(run.fired[0].extra.has_value());
    }
    // The boosts themselves are the main screen's; the offers pay nothing.
    EXPECT_EQ(run.Save().GetCoinCount(), coins);
    EXPECT_EQ(run.Save().GetDiamondCount(), diamonds);
}

TEST(BoostOffers, TheCloseButtonClosesWithoutAnEvent) {
    OfferRun run;
    ASSERT_NE(run.StartListening(), nullptr);
    auto* form = run.Open<BoostOfferForm>(UIFormId::MoreFishForm);
    ASSERT_NE(form, nullptr);
    run.Run(10);
    run.Tap(form->CloseButton->gameObject());
    ASSERT_TRUE(run.UntilClosed(UIFormId::MoreFishForm));
    EXPECT_TRUE(run.fired.empty());
}

// --- the diamond gift --------------------------------------------------------------------------

TEST(DiamondExchangeOffer, AWatchedVideoFiresTheBonusAndGivesTheDiamonds) {
    OfferRun run({{"Param", 2, "DiamondExchange_Qty", 3, "25"}});
    // Starting from 7 rather than 0 tells adding from overwriting: 7 held and 25 given must end at
    // 32.
    ASSERT_NE(run.StartListening([](PersistentDataComponent& d) { d.SetDiamondCount(7); }), nullptr);
    auto* form = run.Open<DiamondExchangeForm>(UIFormId::DiamondExchange);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->DiamondCnt, 25);
    EXPECT_EQ(TextOf(form->DiamondText), "+25");
    run.Run(10);
    run.Tap(form->AdButton->gameObject());
    ASSERT_TRUE(run.UntilClosed(UIFormId::DiamondExchange));
    EXPECT_EQ(run.Save().GetDiamondCount(), 32);
    ASSERT_EQ(run.fired.size(), 1u);
    EXPECT_EQ(run.fired[0].type, EventType::DiamondBonus);
}

// --- a failed video ----------------------------------------------------------------------------

// Each video dialog with its video button, as the player would press it.
struct VideoDialog {
    UIFormId id;
    fw::UserData data;
    // Finds the video button of a dialog. The dialogs declare it in different classes, and the
    // offline one under another name, so each entry casts to its own form; lambdas without
    // captures convert to this plain function pointer.
    Button* (*video)(fw::UIFormLogic*);
};

TEST(OfferVideos, AFailedVideoLeavesEveryDialogOpenAndUnchanged) {
    OfferRun run({}, app::AdsMode::Fail);
    ASSERT_NE(run.StartListening([](PersistentDataComponent& d) {
        // A count above zero lets both a wrong payment and a wrong deduction show in the check
        // after each dialog.
        d.SetDiamondCount(50);
        d.SetElecNetDate(DateTime::Now());  // cooling down, so the cooldown cut does not close itself
    }),
              nullptr);
    const BigInteger coins = run.Save().GetCoinCount();
    // Two entries need user data: the cooldown cut takes the tool's flag with a sprite, which may
    // be null here, and the offline dialog takes the amount earned. The others open with none.
    const VideoDialog dialogs[] = {
        {UIFormId::DoubleEarningForm, {}, [](fw::UIFormLogic* f) { return static_cast<BoostOfferForm*>(f)->AdButton; }},
        {UIFormId::MoreFishForm, {}, [](fw::UIFormLogic* f) { return static_cast<BoostOfferForm*>(f)->AdButton; }},
        {UIFormId::DoubleBullet, {}, [](fw::UIFormLogic* f) { return static_cast<BoostOfferForm*>(f)->AdButton; }},
        {UIFormId::DiamondExchange,
         {},
         [](fw::UIFormLogic* f) { return static_cast<DiamondExchangeForm*>(f)->AdButton; }},
        {UIFormId::ReduceCDForm, Pair<int, SpritePtr>(1, nullptr),
         [](fw::UIFormLogic* f) { return static_cast<ReduceCDForm*>(f)->AdButton; }},
        {UIFormId::TreasureForm, {}, [](fw::UIFormLogic* f) { return static_cast<TreasureForm*>(f)->AdButton; }},
        {UIFormId::OfflineEarning, BigInteger(1000),
         [](fw::UIFormLogic* f) { return static_cast<OfflineForm*>(f)->MulButton; }},
    };
    for (const VideoDialog& v : dialogs) {
        SCOPED_TRACE(static_cast<int>(v.id));
        // The common base is enough here, since the loop itself only asks Answered(); the entry's
        // own function casts down to the exact form.
        auto* form = run.Open<OfferFormBase>(v.id, v.data);
        ASSERT_NE(form, nullptr);
        run.Run(10);
        run.Tap(v.video(form)->gameObject());
        // The failure is answered within these frames, and a late payment or close would also have
        // time to appear before the checks.
        run.Run(30);
        EXPECT_TRUE(run.IsOpen(v.id)) << "a failed video closed the dialog";
        // Still unanswered means the dialog has not used up its one payment, so the player can try
        // again or take the plain button.
        EXPECT_FALSE(form->Answered());
        EXPECT_TRUE(run.fired.empty());
        EXPECT_EQ(run.Save().GetCoinCount(), coins);
        EXPECT_EQ(run.Save().GetDiamondCount(), 50);
        // The bridge's own tip, and nothing else, answers the failure.
        EXPECT_TRUE(run.IsOpen(UIFormId::TipMessageForm));
        // The failed video leaves the dialog open, so it has to be closed by hand before the next
        // one is opened.
        run.CloseNow(v.id);
        run.Run(40);
    }
}

// A video answered for another asker's type, or after the dialog has paid, is not this one's.
TEST(OfferVideos, OnlyTheFormsOwnTypeCountsAndOnlyOnce) {
    OfferRun run;
    ASSERT_NE(run.StartListening(), nullptr);
    auto* form = run.Open<OfflineForm>(UIFormId::OfflineEarning, BigInteger(1000));
    ASSERT_NE(form, nullptr);
    const BigInteger coins = run.Save().GetCoinCount();
    // Each of these two calls has one thing wrong: the first succeeded but belongs to another
    // type, the second has the right type but failed. Neither may pay or mark the form as
    // answered.
    form->AdEvent(true, AdType::TreasureBonus);
    form->AdEvent(false, AdType::Offline);
    EXPECT_EQ(run.Save().GetCoinCount(), coins);
    EXPECT_FALSE(form->Answered());
    form->AdEvent(true, AdType::Offline);
    // The repeated video and the plain button come after the form has paid. The total must stay at
    // four times 1000: a second video payment would make it 8000, and the plain one 5000.
    form->AdEvent(true, AdType::Offline);
    run.Tap(form->NormalButton->gameObject());
    EXPECT_EQ(run.Save().GetCoinCount(), coins + BigInteger(4000));
    EXPECT_TRUE(run.UntilClosed(UIFormId::OfflineEarning));
}

// --- the cooldown cut --------------------------------------------------------------------------

TEST(ReduceCDOffer, CountsDownFromTheReleaseAndClosesByItselfAtTheEnd) {
    OfferRun run;
    ASSERT_NE(run.StartListening(), nullptr);
    const DateTime now = DateTime::Now();
    // The time left at open is worked out from the current time, so the clock is held at `now`
    // before the form opens. The release is then 15 s back, however long the opening takes.
    FrozenClock clock(now);
    // The electric net at level 1 cools down for 90 s; released 15 s ago.
    run.Save().SetElecNetDate(now.AddSeconds(-15));
    auto* form = run.Open<ReduceCDForm>(UIFormId::ReduceCDForm, Pair<int, SpritePtr>(1, nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Flag, 1);
    EXPECT_EQ(form->CdTime, 90);
    // The sequence ran its first step at open: one frame after 15 s.
    EXPECT_EQ(TextOf(form->CdText), "1:14");
    const float first = form->CdSlider->fillAmount();
    // The bar shows the share still left, 75 / 90 = 5/6 at the release date given. The first step
    // has already taken one frame off, so it must be below that, but by less than 0.01, which is
    // 0.9 s.
    EXPECT_LT(first, 5.0f / 6.0f);
    EXPECT_GT(first, 5.0f / 6.0f - 0.01f);
    run.RunSeconds(30);
    // After 30 s more just under 45 s are left, which the text cuts to 0:44 while the bar stands
    // near one half.
    EXPECT_EQ(TextOf(form->CdText), "0:44");
    EXPECT_LT(form->CdSlider->fillAmount(), first);
    EXPECT_NEAR(form->CdSlider->fillAmount(), 45.0f / 90.0f, 0.01f);
    // 15 + 30 + 44 = 89 s of the 90 have passed, so the dialog must still be open, with about a
    // second to go. The 60 frames allowed next cover that last second.
    run.RunSeconds(44);
    EXPECT_TRUE(run.IsOpen(UIFormId::ReduceCDForm));
    ASSERT_TRUE(run.UntilClosed(UIFormId::ReduceCDForm, 60)) << "the dialog outlived the cooldown";
    EXPECT_LE(form->CdSlider->fillAmount(), 0.0f);
    EXPECT_TRUE(run.fired.empty()) << "the cooldown ended by itself: nothing to cut";
}

struct CutCase {
    const char* name;
    // The tool flag handed to the form. It differs from `flag` in one case, where 7 is given and
    // the form settles on 3.
    int flagGiven;
    int flag;      // what the form fires
    int diamonds;  // held at open
    bool byVideo;
    // Whether the diamond price is out of reach, so it is true exactly for the cases that hold
    // fewer than the 12 diamonds the test sets as price.
    bool blocked;  // DiamondBlock at open
    int diamondsAfter;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name; without
// it a failure would show the struct as raw bytes.
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class ReduceCDCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(ReduceCDCut, DiamondsOrAVideoEndTheCooldownOfTheFlaggedTool) {
    const CutCase& c = GetParam();
    // Fixes the price at 12, on which the expected counts of the cases rest.
    OfferRun run({{"Param", 2, "Item_CD_Reduce_Diamond", 3, "12"}});
    ASSERT_NE(run.StartListening([&](PersistentDataComponent& d) {
        d.SetDiamondCount(c.diamonds);
        const DateTime now = DateTime::Now();
        // All three tools start cooling at the same moment, so whichever flag a case uses finds a
        // running cooldown. With none running, the dialog would close by itself before the tap.
        d.SetElecNetDate(now);
        d.SetLaserDate(now);
        d.SetWeakDate(now);
    }),
              nullptr);
    auto* form = run.Open<ReduceCDForm>(UIFormId::ReduceCDForm, Pair<int, SpritePtr>(c.flagGiven, nullptr));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Flag, c.flag);
    EXPECT_EQ(form->Diamonds, 12);
    EXPECT_EQ(TextOf(form->DiamondText), "12");
    EXPECT_EQ(Shown(form->DiamondBlock), c.blocked);
    run.Run(10);
    run.Tap((c.byVideo ? form->AdButton : form->DiamondButton)->gameObject());
    run.Run(30);
    EXPECT_EQ(run.Save().GetDiamondCount(), c.diamondsAfter);
    // Only a press on the diamond button is refused for lack of diamonds. The video case is
    // blocked as well, yet goes on to the checks below, because a video costs none.
    if (!c.byVideo && c.blocked) {
        // Not enough: the tip, and the dialog stays as it was.
        EXPECT_TRUE(run.IsOpen(UIFormId::ReduceCDForm));
        auto* tip = run.OpenForm<TipMessageForm>(UIFormId::TipMessageForm);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->TextTip->term(), "Tips_NotEnoughDiamonds");
        EXPECT_TRUE(run.fired.empty());
        // The remaining checks expect a closed dialog and a fired event, neither of which a
        // refused press has.
        return;
    }
    EXPECT_FALSE(run.IsOpen(UIFormId::ReduceCDForm));
    ASSERT_EQ(run.fired.size(), 1u);
    EXPECT_EQ(run.fired[0].type, EventType::ReduceCD);
    // The match is on the exact type, so a flag sent as an enum or a 64-bit integer would give
    // null here even with the right value.
    const auto* flag = std::any_cast<std::int32_t>(&run.fired[0].extra);
    ASSERT_NE(flag, nullptr) << "the tool flag is a boxed 32-bit integer";
    EXPECT_EQ(*flag, c.flag);
}

// At a price of 12, holding 30 leaves 18 and holding exactly 12 leaves 0, so the price itself is
// enough. Holding 11 is refused and stays 11. The two video cases keep their 0 and 30.
INSTANTIATE_TEST_SUITE_P(Cases, ReduceCDCut,
                         ::testing::Values(CutCase{"LaserForDiamonds", 2, 2, 30, false, false, 18},
                                           CutCase{"ExactPrice", 1, 1, 12, false, false, 0},
                                           CutCase{"TooFewDiamonds", 1, 1, 11, false, true, 11},
                                           CutCase{"VideoWithoutDiamonds", 1, 1, 0, true, true, 0},
                                           CutCase{"AnyOtherFlagIsTheCloud", 7, 3, 30, true, false, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the treasure ------------------------------------------------------------------------------

// The prize of `openings` treasures in a row, 'c' for coins and 'd' for diamonds.
std::string Prizes(OfferRun& run, int openings) {
    std::string out;
    for (int i = 0; i < openings; ++i) {
        auto* form = run.Open<TreasureForm>(UIFormId::TreasureForm);
        // The '?' is neither prize letter, so a form that did not open spoils the comparison with
        // the expected string instead of passing for a prize.
        if (!form) return out + "?";
        out += form->IsCoin ? 'c' : 'd';
        // Exactly one of the two labels may show; the next line then checks that it is the one for
        // the prize drawn.
        EXPECT_NE(Shown(form->CoinText->gameObject()), Shown(form->DiamondText->gameObject()));
        EXPECT_EQ(Shown(form->CoinText->gameObject()), form->IsCoin);
        // Closed without pressing a button, so nothing is paid, and the next round opens the form
        // afresh and draws again.
        run.CloseNow(UIFormId::TreasureForm);
        run.Run(1);
    }
    return out;
}

TEST(TreasureOffer, BonusRatioIsTheChanceOfCoinsAndASeededRunRepeats) {
    std::string first;
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass is a new run with the same seed, 99, so the draws start from the same state.
        // The seed also keeps the bounds below from failing by chance.
        OfferRun run({{"Param", 2, "Bonus_Ratio", 3, "0.7"}}, app::AdsMode::Complete, 99);
        ASSERT_NE(run.StartListening(), nullptr);
        const std::string prizes = Prizes(run, 200);
        ASSERT_EQ(prizes.size(), 200u);
        const auto coins = std::count(prizes.begin(), prizes.end(), 'c');
        // 140 expected; the bounds are over four standard deviations (6.5) away.
        EXPECT_GT(coins, 112) << prizes;
        EXPECT_LT(coins, 168) << prizes;
        // The whole string is compared, not only the number of coins, so the order of the draws
        // must repeat too.
        if (pass == 0) first = prizes;
        else EXPECT_EQ(prizes, first) << "the same seed offered other prizes";
    }
}

TEST(TreasureOffer, RatiosZeroAndOneAlwaysGiveTheSamePrize) {
    for (const char* ratio : {"0", "1"}) {
        OfferRun run({{"Param", 2, "Bonus_Ratio", 3, ratio}});
        ASSERT_NE(run.StartListening(), nullptr);
        // The ends of the range leave no room for chance: at 0 all 30 prizes must be diamonds, at
        // 1 all must be coins. A draw that treated either bound wrongly could let the other prize
        // through.
        EXPECT_EQ(Prizes(run, 30), std::string(30, ratio[0] == '1' ? 'c' : 'd')) << ratio;
    }
}

struct PrizeCase {
    const char* name;
    // Given as "0" or "1", so the kind of prize is certain and each case tests one currency.
    const char* ratio;
    bool video;
};

void PrintTo(const PrizeCase& c, std::ostream* os) { *os << c.name; }

class TreasurePrize : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(TreasurePrize, ThePlainButtonTakesThePrizeAndAVideoFourTimesIt) {
    const PrizeCase& c = GetParam();
    OfferRun run({{"Param", 2, "Bonus_Ratio", 3, c.ratio}});
    ASSERT_NE(run.StartListening([](PersistentDataComponent& d) {
        // Level 3 of chapter 2 is table row 203, the one whose bonus amounts the form must offer.
        d.SetCurrentLevel(2, 3);
        d.SetDiamondCount(3);
    }),
              nullptr);
    const DRChapter& chapter = Chapter(203);
    const BigInteger coins = run.Save().GetCoinCount();
    auto* form = run.Open<TreasureForm>(UIFormId::TreasureForm);
    ASSERT_NE(form, nullptr);
    // An address check: the form has to hold the row of the current level itself, not one with
    // equal numbers.
    ASSERT_EQ(form->Chapter, &chapter);
    const bool coin = form->IsCoin;
    EXPECT_EQ(TextOf(coin ? form->CoinText : form->DiamondText),
              coin ? chapter.BonusCoin.CustomString() : std::to_string(chapter.BonusDiamond));
    run.Run(10);
    run.Tap((c.video ? form->AdButton : form->NormalButton)->gameObject());
    ASSERT_TRUE(run.UntilClosed(UIFormId::TreasureForm));
    const int factor = c.video ? 4 : 1;
    // The prize touches one currency only. For diamonds the coins must equal the count from before
    // the form opened, and for coins the 3 diamonds must still be 3.
    EXPECT_EQ(run.Save().GetCoinCount(), coin ? coins + chapter.BonusCoin * BigInteger(factor) : coins);
    EXPECT_EQ(run.Save().GetDiamondCount(), coin ? 3 : 3 + chapter.BonusDiamond * factor);
    const auto sent = run.Analytics("TW_treasure");
    // One treasure reports once, whether its prize was taken plainly or by video.
    ASSERT_EQ(sent.size(), 1u);
    // The closing brace is part of the text searched for, so the payload must hold the chapter and
    // no further field.
    EXPECT_NE(sent[0].find("\"payload\":{\"TW_Chap\":\"2-3\"}"), std::string::npos) << sent[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, TreasurePrize,
                         ::testing::Values(PrizeCase{"CoinsPlain", "1", false}, PrizeCase{"CoinsByVideo", "1", true},
                                           PrizeCase{"DiamondsPlain", "0", false},
                                           PrizeCase{"DiamondsByVideo", "0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the offline earnings, opened by hand --------------------------------------------------------

TEST(OfflineOffer, ThousandCoinsPayAThousandOrFourThousandByVideo) {
    for (const bool video : {false, true}) {
        SCOPED_TRACE(video ? "video" : "plain");
        // A fresh run for each way of taking the coins, so the second does not start from what the
        // first one paid.
        OfferRun run;
        ASSERT_NE(run.StartListening(), nullptr);
        const BigInteger coins = run.Save().GetCoinCount();
        auto* form = run.Open<OfflineForm>(UIFormId::OfflineEarning, BigInteger(1000));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form->CoinText), BigInteger(1000).CustomString());
        run.Run(10);
        run.Tap((video ? form->MulButton : form->NormalButton)->gameObject());
        ASSERT_TRUE(run.UntilClosed(UIFormId::OfflineEarning));
        EXPECT_EQ(run.Save().GetCoinCount(), coins + BigInteger(video ? 4000 : 1000));
    }
}

// --- the rating --------------------------------------------------------------------------------

TEST(ReviewPrompt, TheLastStarsPickedShowAndSubmitMarksTheGameReviewed) {
    OfferRun run;
    ASSERT_NE(run.StartListening(), nullptr);
    auto* form = run.Open<ReviewForm>(UIFormId::RatingForm);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->SubmitButton->interactable);
    for (GameObject* star : form->StarImages) EXPECT_FALSE(Shown(star));
    run.Run(10);
    // Unpicked, submitting does nothing.
    run.Tap(form->SubmitButton->gameObject());
    run.Run(20);
    EXPECT_TRUE(run.IsOpen(UIFormId::RatingForm));
    EXPECT_FALSE(run.Save().GetReviewFlag());

    run.Tap(form->ButtonStars[4]->gameObject());
    EXPECT_EQ(form->mScore, 5);
    // The second pick is lower on purpose: going from five stars to two shows that a pick replaces
    // the one before rather than only raising it.
    run.Tap(form->ButtonStars[1]->gameObject());
    EXPECT_EQ(form->mScore, 2);
    // With a score of 2, the stars at index 0 and 1 show and the three lit by the earlier pick
    // must be dark again.
    for (int i = 0; i < ReviewForm::kStars; ++i) EXPECT_EQ(Shown(form->StarImages[i]), i < 2) << "star " << i + 1;
    EXPECT_TRUE(form->SubmitButton->interactable);
    run.Tap(form->SubmitButton->gameObject());
    ASSERT_TRUE(run.UntilClosed(UIFormId::RatingForm));
    EXPECT_TRUE(run.Save().GetReviewFlag());
}

TEST(ReviewPrompt, ClosingLeavesTheGameUnreviewed) {
    OfferRun run;
    ASSERT_NE(run.StartListening(), nullptr);
    auto* form = run.Open<ReviewForm>(UIFormId::RatingForm);
    ASSERT_NE(form, nullptr);
    run.Run(10);
    // Stars are picked before closing, so the test shows that a pick alone does not mark the game
    // as reviewed; that takes the submit button.
    run.Tap(form->ButtonStars[2]->gameObject());
    run.Tap(form->CloseButton->gameObject());
    ASSERT_TRUE(run.UntilClosed(UIFormId::RatingForm));
    EXPECT_FALSE(run.Save().GetReviewFlag());
    // Opened again, it starts unpicked.
    form = run.Open<ReviewForm>(UIFormId::RatingForm);
    ASSERT_NE(form, nullptr);
    // The score and the stars are both checked, as either could be left over from the pick made
    // before closing.
    EXPECT_EQ(form->mScore, 0);
    for (GameObject* star : form->StarImages) EXPECT_FALSE(Shown(star));
}

}  // namespace
}  // namespace tw::game::test
