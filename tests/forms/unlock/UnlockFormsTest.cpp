// The new-cannon form and the early slot unlock offer: their rules as tables, then the real game
// booted headless with scripted merges, taps and videos.
#include <gtest/gtest.h>

#include <map>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/PersistentDataComponent.h"
#include "engine/Image.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "forms/CannonUnlockForm.h"
#include "forms/EarlyUnlockForm.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/TipMessageForm.h"
#include "UnlockRun.h"

namespace tw::game::test {
namespace {

using Data = EarlyUnlockForm::EarlyUnlockData;

// Path prefix of the board slots. The objects below it count from 1, so slot index 7 is
// Image_CombineBoard8, as kSlot7 uses it.
const std::string kBoard = "GameForm/Panel_Bottom/Image_CombineBG/Panel_Combine/";

// A null object reads as inactive, so callers can pass the result of a Find without a check. The
// hierarchy state counts, so an active child below an inactive parent is inactive too.
bool Active(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

// Missing pieces come back as marker strings instead of ending the run. A marker never equals an
// expected number, so the failure message tells a missing text from a parameter that was not set.
std::string Param(const Text* text, const std::string& name) {
    if (!text) return "<no text>";
    auto it = text->parameters().find(name);
    return it == text->parameters().end() ? "<unset>" : it->second;
}

// Null when the table is not there or has no such row. The callers dereference the result at once,
// so call it after the game has started and with a level the table holds.
const DRCannon* CannonRow(int level) {
    const auto* table = DataTableExtension::GetTable<DRCannon>();
    return table ? table->GetDataRow(level) : nullptr;
}

// --- rules -------------------------------------------------------------------------------------

TEST(EarlyUnlockRules, FireSlotGroups) {
    // Group 1 belongs to slot 2, and group 2 is shared by slots 1, 3 and 4. The group, not the
    // slot index, picks the entry in the fire-slot parameters.
    const std::map<int, int> groups = {{0, 0}, {1, 2}, {2, 1}, {3, 2}, {4, 2}};
    for (auto [index, group] : groups) EXPECT_EQ(EarlyUnlockForm::FireSlotGroup(index), group) << "fire slot " << index;
}

// Every entry differs, so reading the wrong one shows.
const std::map<std::string, std::string, std::less<>> kParams = {
    {"Unlock_Cannon_Slot", "1,1;2,2;3,3;4,4"},
    {"ADUnlock_Cannon_Slot", "10,11,12,13"},
    {"DiamondUnlock_Cannon_Slot", "100,101,102,103"},
    {"Unlock_Fire_Slot", "5,1;6,2;7,3;8,4;9,5"},
    {"ADUnlock_Fire_Slot", "20,21,22"},
    {"DiamondUnlock_Fire_Slot", "200,201,202"},
};

// Runs the parser on a plain map, so the rules are tested without booting the game. An empty
// result means that the offer could not be read, and error then holds the reason.
std::optional<EarlyUnlockForm::Offer> Read(const Data& data,
                                           const std::map<std::string, std::string, std::less<>>& params,
                                           std::string& error) {
    // The lookup hands out a pointer into params, or null for a missing name. The map is not
    // changed during the call, so the pointer stays valid. Its transparent comparator lets find
    // take the string_view without building a string.
    return EarlyUnlockForm::ReadOffer(
        data,
        [&](std::string_view name) -> const std::string* {
            auto it = params.find(name);
            return it == params.end() ? nullptr : &it->second;
        },
        error);
}

// Checks that one index picks matching entries from all three lists. Board slot 7 takes entry 2 of
// each: the pair 3,3, then 12 videos, then 102 diamonds.
TEST(EarlyUnlockRules, EachSlotReadsItsOwnEntryOfTheThreeParameters) {
    struct Case {
        Data data;
        EarlyUnlockForm::Offer offer;
    };
    // Expected offers are written as level, sublevel, videos, diamonds. Fire slot 2 is in group 1
    // and gets 6,2 with 21 and 201. Fire slot 4 is in group 2 and gets 7,3 with 22 and 202, where
    // a lookup by slot index would have found the pair 9,5.
    const Case cases[] = {
        {{5, false}, {1, 1, 10, 100}}, {{7, false}, {3, 3, 12, 102}},  // board slot k + 5 takes entry k
        {{0, true}, {5, 1, 20, 200}},  {{2, true}, {6, 2, 21, 201}},
        {{4, true}, {7, 3, 22, 202}},  // group 2, not entry 4
    };
    for (const Case& c : cases) {
        std::string error;
        auto offer = Read(c.data, kParams, error);
        // Stops here when the offer is empty, because the lines below dereference it.
        ASSERT_TRUE(offer) << error;
        EXPECT_EQ(offer->Level, c.offer.Level) << c.data.SlotIndex;
        EXPECT_EQ(offer->SubLevel, c.offer.SubLevel) << c.data.SlotIndex;
        EXPECT_EQ(offer->AdNeed, c.offer.AdNeed) << c.data.SlotIndex;
        EXPECT_EQ(offer->Price, c.offer.Price) << c.data.SlotIndex;
    }
}

// Damages one parameter at a time and expects no offer, plus an error that names the parameter
// and, where it applies, the entry.
TEST(EarlyUnlockRules, AnUnreadableOfferNamesItsParameter) {
    struct Case {
        const char* what;
        Data data;
        std::string name, value;  // replaced in kParams; empty value: removed
        std::string expected;     // part of the error
    };
    // The bad entry has to be the one the slot reads. Board slot 8 wants entry 3, but "1,2,3" ends
    // at entry 2. Fire slot 4 reads entry 2 through its group, and that is the "3" without a
    // partner. Fire slot 2 reads entry 1, the "x". Board slot 3 lies below 5, the first slot with
    // an entry, so it fails with the parameters intact.
    const Case cases[] = {
        {"missing", {7, false}, "ADUnlock_Cannon_Slot", "", "'ADUnlock_Cannon_Slot' is missing"},
        {"too short", {8, false}, "DiamondUnlock_Cannon_Slot", "1,2,3", "'DiamondUnlock_Cannon_Slot' has no entry 3"},
        {"not a pair", {4, true}, "Unlock_Fire_Slot", "1,1;2,2;3", "'Unlock_Fire_Slot' has a bad entry 2"},
        {"not a number", {2, true}, "ADUnlock_Fire_Slot", "1,x,3", "'ADUnlock_Fire_Slot' has a bad entry 1"},
        {"negative price",
         {5, false},
         "DiamondUnlock_Cannon_Slot",
         "-5",
         "'DiamondUnlock_Cannon_Slot' has a bad entry 0"},
        {"always open", {3, false}, "", "", "Board slot 3 has no early unlock"},
    };
    for (const Case& c : cases) {
        // A fresh copy per case, so one case's damage does not reach the next.
        auto params = kParams;
        if (!c.name.empty()) {
            if (c.value.empty()) params.erase(c.name);
            else params[c.name] = c.value;
        }
        std::string error;
        EXPECT_FALSE(Read(c.data, params, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// --- the new-cannon form -----------------------------------------------------------------------

constexpr int kDrag = 200;  // the script's first move; the main screen is open well before

// Puts two equal cannons in slots 0 and 1, ready to merge, and stores their level as the best one
// so far, which makes the merge result a new level. The 100 diamonds are the balance the reward
// checks count from, and the coins are plenty for the buy at the end of the queue test.
void SeedTwo(PersistentDataComponent& d, int level) {
    d.SetCannonLevelByIndex(0, level);
    d.SetCannonLevelByIndex(1, level);
    d.SetCannonMaxLevel(level);
    d.SetIntValue(PersistentDataComponent::kDefaultCannonLevel, level);
    d.SetCoinCount(BigInteger(1000000000));
    d.SetDiamondCount(100);
}

// Script lines start with the frame they run at. The drag comes at 200 and the tap at 260, so a
// test that stops at 240 sees the form open and not yet pressed, and one that stops at 300 sees
// the result of the tap.
std::string MergeThenTap(const std::string& button) {
    return std::to_string(kDrag) + " drag @Image_CombineBoard1 @Image_CombineBoard2 10\n" + std::to_string(kDrag + 60) +
           " tap @" + button + "\n";
}

// The button is both the tap target and the test's name suffix; paid is the number of diamonds the
// press must add.
struct RewardCase {
    const char* button;
    int paid;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.button; }

// Carries no state: the test body builds its own run for each parameter.
class CannonUnlockReward : public ::testing::TestWithParam<RewardCase> {};

// Follows one merge from the drag to the payout: two level 4 cannons become a level 5, the form
// opens, and the pressed button pays and closes it.
TEST_P(CannonUnlockReward, MergingANewLevelOpensTheFormWhichPaysItsReward) {
    // Level 5 rewards 20 diamonds.
    UnlockRun run({{"Cannon", 1, "5", 12, "20"}}, MergeThenTap(GetParam().button));
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedTwo(d, 4); });
    ASSERT_NE(form, nullptr);
    // The script counts frames from the start of the run. If the start-up took longer than this,
    // the drag would come too early and the later stops would mean nothing.
    ASSERT_LT(run.FrameIndex(), kDrag);
    auto& d = *GameEntry::PersistentData;
    run.RunTo(kDrag + 40);
    auto* unlock = run.OpenForm<CannonUnlockForm>(UIFormId::CannonUnlockForm);
    ASSERT_NE(unlock, nullptr) << "the merge into level 5 opened no unlock form";
    EXPECT_EQ(unlock->Level, 5);
    // The new level is stored while the form is still open, before a button is pressed.
    EXPECT_EQ(d.GetIntValue(PersistentDataComponent::kDefaultCannonLevel, 0), 5);
    auto sent = run.Analytics("TW_cannon_unlock");
    // Exactly one event, and an assertion because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("\"TW_Lv\":5"), std::string::npos) << sent[0];
    EXPECT_EQ(Param(unlock->LevelText, "Int"), "5");
    ASSERT_NE(unlock->DiamondText, nullptr);
    EXPECT_EQ(unlock->DiamondText->text(), "20");
    // The new cannon in the middle, the two that made it on either side, all shown.
    for (Image* image : {unlock->CannonImage, unlock->CannonBaseImage, unlock->LImage, unlock->RImage,
                         unlock->LBaseImage, unlock->RBaseImage}) {
        ASSERT_NE(image, nullptr);
        EXPECT_FLOAT_EQ(image->color.a, 1.0f);
        ASSERT_NE(image->sprite, nullptr);
    }
    // The sprite names carry the level in three digits: the result is 005 and both ingredients are
    // 004.
    EXPECT_NE(unlock->CannonImage->sprite->name.find("Cannon_005"), std::string::npos);
    EXPECT_NE(unlock->LImage->sprite->name.find("Cannon_004"), std::string::npos);
    EXPECT_NE(unlock->RImage->sprite->name.find("Cannon_004"), std::string::npos);
    // Opening the form pays nothing; the balance moves with the button press at frame 260.
    EXPECT_EQ(d.GetDiamondCount(), 100);

    run.RunTo(kDrag + 100);
    // The plain button pays the row's 20, giving 120. The video button pays double, giving 140.
    EXPECT_EQ(d.GetDiamondCount(), 100 + GetParam().paid);
    EXPECT_FALSE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::CannonUnlockForm));
    // Closing the form also takes its level off the queue; a level left there would still count as
    // waiting.
    EXPECT_TRUE(form->UnlockLevelList.empty());
    // A second press could not pay twice: the form is gone and the diamonds stay.
    run.Run(30);
    EXPECT_EQ(d.GetDiamondCount(), 100 + GetParam().paid);
}

// The button names double as test names, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Buttons, CannonUnlockReward,
                         ::testing::Values(RewardCase{"NormalButton", 20}, RewardCase{"AdButton", 40}),
                         [](const auto& info) { return std::string(info.param.button); });

// The same merge and video press, but the ad fails: at frame 300 the form is still open and the
// balance is still 100.
TEST(CannonUnlockGame, AFailedVideoPaysNothingAndTheFormStays) {
    UnlockRun run({}, MergeThenTap("AdButton"), app::AdsMode::Fail);
    ASSERT_NE(run.Start([](PersistentDataComponent& d) { SeedTwo(d, 4); }), nullptr);
    run.RunTo(kDrag + 100);
    EXPECT_NE(run.OpenForm<CannonUnlockForm>(UIFormId::CannonUnlockForm), nullptr);
    EXPECT_EQ(GameEntry::PersistentData->GetDiamondCount(), 100);
}

// Frames of this script: merge at 200, first form closed at 260, second form closed at 320, buy at
// 380. The stops at 240, 300 and 400 fall between these steps, so a moved step needs its stop
// moved too.
TEST(CannonUnlockGame, ClosingSellsFromTheNewLevelAndOpensTheNextQueuedOne) {
    // Level 7 by a merge; level 8 arrives while its form is open and waits.
    const std::string script = MergeThenTap("NormalButton") + std::to_string(kDrag + 120) + " tap @NormalButton\n" +
                               std::to_string(kDrag + 180) + " tap @Button_Buy\n";
    UnlockRun run({}, script);
    GameForm* form = run.Start([](PersistentDataComponent& d) { SeedTwo(d, 6); });
    ASSERT_NE(form, nullptr);
    auto& d = *GameEntry::PersistentData;
    // Best level 6 stored as the buy base: the button sells level 1.
    EXPECT_EQ(form->CannonCost, CannonRow(1)->Cost);
    run.RunTo(kDrag + 40);
    ASSERT_NE(run.OpenForm<CannonUnlockForm>(UIFormId::CannonUnlockForm), nullptr);
    // Adds a level 8 cannon directly, with no merge, while level 7's form is on screen.
    form->AddBatteryAtSlot(2, 8);
    // The level being shown stays at the front of the queue until its form closes, so both are
    // listed here.
    EXPECT_EQ(form->UnlockLevelList, (std::vector<int>{7, 8}));

    run.RunTo(kDrag + 100);
    // Level 7's form closed: the buy button sells 7 - 5 = 2, and level 8's form is open.
    EXPECT_EQ(form->CannonCost, CannonRow(2)->Cost);
    ASSERT_NE(form->CostText, nullptr);
    EXPECT_EQ(form->CostText->text(), CannonRow(2)->Cost.CustomString());
    // Fetched again because the first form has closed; the lookup must now give the form for level
    // 8.
    auto* next = run.OpenForm<CannonUnlockForm>(UIFormId::CannonUnlockForm);
    ASSERT_NE(next, nullptr) << "the queued level got no form";
    EXPECT_EQ(next->Level, 8);
    // Closing level 7's form removed the 7. The 8 stays listed while its own form is open.
    EXPECT_EQ(form->UnlockLevelList, std::vector<int>{8});

    run.RunTo(kDrag + 200);
    EXPECT_FALSE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::CannonUnlockForm));
    EXPECT_TRUE(form->UnlockLevelList.empty());
    // The stored level follows the queue to 8, so the buy button sells 8 - 5 = 3.
    EXPECT_EQ(d.GetIntValue(PersistentDataComponent::kDefaultCannonLevel, 0), 8);
    // The buy button now sells level 3, into the first free slot (slot 0, emptied by the merge).
    EXPECT_EQ(d.GetCannonLevelByIndex(0), 3);
    // One event for level 7 and one for level 8: waiting in the queue neither drops nor repeats an
    // event.
    EXPECT_EQ(run.Analytics("TW_cannon_unlock").size(), 2u);
}

// --- the early unlock offer --------------------------------------------------------------------

// Only the entry of board slot 7 and of fire-slot group 2 is small; any other reads 9 or 900.
std::vector<Cell> OfferCells() {
    return {{"Param", 2, "Unlock_Cannon_Slot", 3, "9,1;9,1;3,3;9,1;9,1;9,1;9,1"},
            {"Param", 2, "ADUnlock_Cannon_Slot", 3, "9,9,3,9,9,9,9"},
            {"Param", 2, "DiamondUnlock_Cannon_Slot", 3, "900,900,50,900,900,900,900"},
            {"Param", 2, "Unlock_Fire_Slot", 3, "9,1;9,1;4,2;9,1;9,1"},
            {"Param", 2, "ADUnlock_Fire_Slot", 3, "9,9,2"},
            {"Param", 2, "DiamondUnlock_Fire_Slot", 3, "900,900,60"}};
}

// Frame of the first tap in the offer tests; later script lines and stops are offsets from it.
constexpr int kTap = 200;
// Slot index 7, since the board objects count from 1. It reads entry 7 - 5 = 2 of the board
// parameters.
const std::string kSlot7 = kBoard + "Image_CombineBoard8/Button_add";
// Fire slot index 4, again one less than the object's number. It reads entry 2 through its group.
const std::string kFire4 = "GameForm/Panel_Fire/Image_Slot5/Image_Lock/Button_Unlock";

// Board slots and fire slots are stored apart, and both indexes start at 0. Index 4 as a fire slot
// has nothing to do with board slot 4. Needs a started game, since it reads the live player data.
bool SlotOpen(bool fire, int index) {
    auto& d = *GameEntry::PersistentData;
    return fire ? d.FireCannonIsUnlock(index) : d.SlotIsUnlock(index);
}

// The stored count of videos watched for the slot, not the text on the form, so a test can compare
// the two.
int Watched(bool fire, int index) {
    auto& d = *GameEntry::PersistentData;
    return fire ? d.GetFireSlotAdTimes(index) : d.GetSlotAdTimes(index);
}

// The expected outcome of one video press. adText is compared just when the slot stays locked, so
// the unlocking cases leave it empty.
struct VideoCase {
    const char* name;
    bool fire;
    int watchedBefore;
    app::AdsMode ads;
    bool unlocks;
    const char* adText;  // after the video, while the form is open
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class EarlyUnlockVideo : public ::testing::TestWithParam<VideoCase> {};

// Seeds the videos already watched, opens the offer at frame 200 and presses the video button at
// 230. The stop at 220 checks the offer as shown, the stop at 270 what the video changed.
TEST_P(EarlyUnlockVideo, AVideoCountsForTheSlotAndTheLastOneUnlocksIt) {
    const VideoCase& c = GetParam();
    const int index = c.fire ? 4 : 7;
    const std::string script = std::to_string(kTap) + " tap " + (c.fire ? kFire4 : kSlot7) + "\n" +
                               std::to_string(kTap + 30) + " tap @AdButton\n";
    UnlockRun run(OfferCells(), script, c.ads);
    // The count goes into the store of the slot kind under test; in the other store the offer
    // would start from 0.
    GameForm* form = run.Start([&](PersistentDataComponent& d) {
        if (c.fire) {
            d.SetFireSlotAdTimes(index, c.watchedBefore);
        } else {
            d.SetSlotAdTimes(index, c.watchedBefore);
        }
    });
    ASSERT_NE(form, nullptr);
    // The slot must start locked, or the unlock check below would prove nothing.
    ASSERT_FALSE(SlotOpen(c.fire, index));
    run.RunTo(kTap + 20);
    auto* offer = run.OpenForm<EarlyUnlockForm>(UIFormId::EarlyUnlockForm);
    ASSERT_NE(offer, nullptr) << "the locked slot's button opened no offer";
    EXPECT_EQ(offer->Data.IsFireSlot, c.fire);
    EXPECT_EQ(offer->Data.SlotIndex, index);
    // Matches entry 2 in OfferCells: 3 videos for the board slot, 2 for the fire slot. Any other
    // entry would give 9.
    const int need = c.fire ? 2 : 3;
    EXPECT_EQ(offer->AdNeed, need);
    EXPECT_EQ(offer->DiamondPrice, c.fire ? 60 : 50);
    EXPECT_EQ(offer->AdText->text(), std::to_string(c.watchedBefore) + "/" + std::to_string(need));
    EXPECT_EQ(Param(offer->LevelText, "Int1"), c.fire ? "4" : "3");
    EXPECT_EQ(Param(offer->LevelText, "Int2"), c.fire ? "2" : "3");
    EXPECT_EQ(offer->TitleText->term(), c.fire ? "More_Base" : "More_Slot");
    // The two pictures exclude each other: the base stands for a fire slot, the frame for a board
    // slot.
    EXPECT_EQ(Active(offer->ImageBase), c.fire);
    EXPECT_EQ(Active(offer->ImageFrame), !c.fire);

    run.RunTo(kTap + 70);
    // A completed video adds one and a failed one adds nothing: 2 watched becomes 3 or stays 2.
    const bool played = c.ads == app::AdsMode::Complete;
    EXPECT_EQ(Watched(c.fire, index), c.watchedBefore + (played ? 1 : 0));
    EXPECT_EQ(SlotOpen(c.fire, index), c.unlocks);
    // The offer closes itself when the slot unlocks and otherwise stays open for the next video.
    EXPECT_EQ(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::EarlyUnlockForm), !c.unlocks);
    // An unlock has closed the form, so offer is read again just in the cases where it is still
    // open.
    if (!c.unlocks) {
        EXPECT_EQ(offer->AdText->text(), c.adText);
    }
    // What the main screen shows of the slot.
    if (c.fire) {
        EXPECT_EQ(Active(form->FireSlotList[4]->gameObject()->Find("Image_Lock")), !c.unlocks);
    } else {
        EXPECT_EQ(Active(form->SlotList[7]->Find("Button_add")), !c.unlocks);
    }
    // The two slot kinds report under different event names, and a video that does not unlock
    // reports nothing.
    auto sent = run.Analytics(c.fire ? "TW_battery_unlock" : "TW_slot_unlock");
    ASSERT_EQ(sent.size(), c.unlocks ? 1u : 0u);
    if (c.unlocks) {
        EXPECT_NE(sent[0].find("\"TW_Id\":" + std::to_string(index)), std::string::npos) << sent[0];
    }
    // Nothing else was opened on the way.
    EXPECT_FALSE(SlotOpen(false, 5));
    // Board slot 5 and fire slot 0 are the first of their kinds with an offer, so an unlock
    // written to the wrong index or kind could show here.
    EXPECT_FALSE(SlotOpen(true, 0));
}

// Board cases need 3 videos and fire cases 2. With 2 watched, one more unlocks the board slot,
// while a failed one leaves 2/3. With 1 watched, one more unlocks the fire slot.
INSTANTIATE_TEST_SUITE_P(
    Cases, EarlyUnlockVideo,
    ::testing::Values(VideoCase{"BoardTwoOfThreeThenTheLast", false, 2, app::AdsMode::Complete, true, ""},
                      VideoCase{"BoardFirstOfThree", false, 0, app::AdsMode::Complete, false, "1/3"},
                      VideoCase{"BoardVideoFailed", false, 2, app::AdsMode::Fail, false, "2/3"},
                      VideoCase{"FireSlot4UsesGroup2", true, 1, app::AdsMode::Complete, true, ""},
                      VideoCase{"FireSlot4FirstOfTwo", true, 0, app::AdsMode::Complete, false, "1/2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The count must outlive the form. The first opening ends at frame 260 with one video stored, the
// second starts at 300 and must show 1/3 before its own press at 330 makes it 2/3.
TEST(EarlyUnlockGame, VideoCountsAddUpAcrossOpenings) {
    const std::string script = std::to_string(kTap) + " tap " + kSlot7 + "\n" +     //
                               std::to_string(kTap + 30) + " tap @AdButton\n" +     // 1/3
                               std::to_string(kTap + 60) + " tap @CloseButton\n" +  //
                               std::to_string(kTap + 100) + " tap " + kSlot7 + "\n" + std::to_string(kTap + 130) +
                               " tap @AdButton\n";  // 2/3
    UnlockRun run(OfferCells(), script);
    ASSERT_NE(run.Start(), nullptr);
    run.RunTo(kTap + 90);
    EXPECT_FALSE(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::EarlyUnlockForm));
    EXPECT_EQ(Watched(false, 7), 1);
    EXPECT_FALSE(SlotOpen(false, 7));
    run.RunTo(kTap + 120);
    // A new lookup, since the offer from the first opening was closed.
    auto* offer = run.OpenForm<EarlyUnlockForm>(UIFormId::EarlyUnlockForm);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->AdText->text(), "1/3");
    run.RunTo(kTap + 160);
    EXPECT_EQ(offer->AdText->text(), "2/3");
    EXPECT_EQ(Watched(false, 7), 2);
    EXPECT_FALSE(SlotOpen(false, 7));
}

// The platform side may call back again without a new request: one press, one video counted.
TEST(EarlyUnlockGame, ARepeatedVideoCallbackCountsOnce) {
    // The press at 230 earns one video. The completion messages at 260 and 261 answer no press and
    // must add nothing. The press at 290 then has to count, which shows that ignoring the extra
    // messages does not block later videos.
    const std::string script = std::to_string(kTap) + " tap " + kSlot7 + "\n" +  //
                               std::to_string(kTap + 30) + " tap @AdButton\n" +  // 1/3
                               std::to_string(kTap + 60) + " message SDKManager OnRewardVideoCompleted 0\n" +
                               std::to_string(kTap + 61) + " message SDKManager OnRewardVideoCompleted 0\n" +
                               std::to_string(kTap + 90) + " tap @AdButton\n";  // 2/3
    UnlockRun run(OfferCells(), script, app::AdsMode::Complete);
    ASSERT_NE(run.Start(), nullptr);
    run.RunTo(kTap + 80);
    auto* offer = run.OpenForm<EarlyUnlockForm>(UIFormId::EarlyUnlockForm);
    ASSERT_NE(offer, nullptr);
    // Counting the two extra messages would have reached 3 of 3 and unlocked the slot.
    EXPECT_EQ(Watched(false, 7), 1);
    EXPECT_EQ(offer->AdText->text(), "1/3");
    EXPECT_FALSE(SlotOpen(false, 7));
    run.RunTo(kTap + 120);
    EXPECT_EQ(Watched(false, 7), 2);
    EXPECT_EQ(offer->AdText->text(), "2/3");
}

// The balance at the start and whether it covers the price of 50.
struct DiamondCase {
    const char* name;
    int diamonds;
    bool unlocks;
};

void PrintTo(const DiamondCase& c, std::ostream* os) { *os << c.name; }

class EarlyUnlockDiamonds : public ::testing::TestWithParam<DiamondCase> {};

// The press at frame 230 either takes the price and opens the slot, or shows a tip and leaves
// balance, slot and offer as they were.
TEST_P(EarlyUnlockDiamonds, EnoughDiamondsUnlockElseTheTipAndNothingElse) {
    const DiamondCase& c = GetParam();
    const std::string script =
        std::to_string(kTap) + " tap " + kSlot7 + "\n" + std::to_string(kTap + 30) + " tap @DiamondButton\n";
    UnlockRun run(OfferCells(), script);
    GameForm* form = run.Start([&](PersistentDataComponent& d) { d.SetDiamondCount(c.diamonds); });
    ASSERT_NE(form, nullptr);
    run.RunTo(kTap + 20);
    auto* offer = run.OpenForm<EarlyUnlockForm>(UIFormId::EarlyUnlockForm);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->DiamondText->text(), "50");
    // The block is already shown before the press when the balance is too small.
    EXPECT_EQ(Active(offer->DiamondBlock), !c.unlocks);

    // Four frames after the press, just for the tip; the lasting results are checked at frame 270.
    run.RunTo(kTap + 34);
    auto* tip = run.OpenForm<TipMessageForm>(UIFormId::TipMessageForm);
    if (c.unlocks) {
        EXPECT_EQ(tip, nullptr);
    } else {
        ASSERT_NE(tip, nullptr) << "no tip for too few diamonds";
        EXPECT_EQ(tip->TextTip->term(), "Tips_NotEnoughDiamonds");
    }
    run.RunTo(kTap + 70);
    auto& d = *GameEntry::PersistentData;
    // Exactly 50 leaves 0, and 49 stays 49.
    EXPECT_EQ(d.GetDiamondCount(), c.unlocks ? c.diamonds - 50 : c.diamonds);
    EXPECT_EQ(SlotOpen(false, 7), c.unlocks);
    EXPECT_EQ(Active(form->SlotList[7]->Find("Button_add")), !c.unlocks);
    EXPECT_EQ(UIExtension::HasUIForm(*GameEntry::UI, UIFormId::EarlyUnlockForm), !c.unlocks);
    // Paying with diamonds does not touch the video count.
    EXPECT_EQ(Watched(false, 7), 0);
    EXPECT_EQ(run.Analytics("TW_slot_unlock").size(), c.unlocks ? 1u : 0u);
    if (c.unlocks) {
        // The opened slot takes the next bought cannon once slots 0 to 4 are full.
        for (int i = 0; i < 5; ++i) d.SetCannonLevelByIndex(i, 1);
        // Slots 5 and 6 were not unlocked, so the search has to pass over them although they hold
        // no cannon.
        EXPECT_EQ(form->EmptySlotIndex(), 7);
    }
}

// The two balances on either side of the limit, so a comparison that is off by one fails in one of
// them.
INSTANTIATE_TEST_SUITE_P(Cases, EarlyUnlockDiamonds,
                         ::testing::Values(DiamondCase{"OneShort", 49, false}, DiamondCase{"Exactly", 50, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the templates -----------------------------------------------------------------------------

TEST(UnlockTemplates, EveryListedChildIsAnObjectOfItsNameBoundThroughFields) {
    // A form to open, the user data it is opened with, and the field names, which must also be the
    // names of the bound objects.
    struct FormCase {
        UIFormId id;
        fw::UserData data;
        std::vector<std::string> fields;
    };
    const FormCase forms[] = {
        {UIFormId::CannonUnlockForm,
         3,
         {"LevelText", "CannonImage", "CannonBaseImage", "DiamondText", "NormalButton", "AdButton", "LBaseImage",
          "LImage", "RBaseImage", "RImage"}},
        {UIFormId::EarlyUnlockForm,
         Data{6, false},
         {"AdButton", "DiamondButton", "AdText", "DiamondText", "LevelText", "CloseButton", "DiamondBlock", "ImageBase",
          "ImageFrame", "TitleText"}},
    };
    // No script and no table changes: the forms are opened directly, without a merge or a tap.
    UnlockRun run;
    ASSERT_NE(run.Start(), nullptr);
    for (const FormCase& f : forms) {
        UIExtension::OpenUIForm(*GameEntry::UI, f.id, f.data);
        run.Run(3);
        UGuiForm* form = UIExtension::GetUIForm(*GameEntry::UI, f.id);
        ASSERT_NE(form, nullptr) << static_cast<int>(f.id);
        auto* fb = form->CachedObject()->GetComponent<FieldBindings>();
        ASSERT_NE(fb, nullptr);
        for (const std::string& name : f.fields) {
            // Resolves through the template's bindings instead of searching by name, so a field
            // bound to some other object gives that object, and the name check below catches it.
            GameObject* obj = fb->Resolve(name);
            ASSERT_NE(obj, nullptr) << name;
            EXPECT_EQ(obj->name(), name);
        }
        // Closed and given two frames before the next form opens, so the forms are checked one at
        // a time.
        form->Close();
        run.Run(2);
    }
}

}  // namespace
}  // namespace tw::game::test
