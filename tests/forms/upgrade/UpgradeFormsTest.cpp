// The upgrade screen and its skill dialog: the value formats as tables, then the real game booted
// headless on a seeded save, driven through taps on the real objects.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "forms/UpgradeConfirmForm.h"
#include "forms/UpgradeForm.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "sea/Entity.h"
#include "sea/EntityData.h"
#include "support/GameRun.h"

namespace tw::game::test {
namespace {

using namespace tw::test;
using Cat = DRUpgrade::UpCategory;

// Path from the main form's root object down to the button that opens the upgrade screen. The
// input script of the buying test reaches the same button by its last part, as @Button_Upgrade.
const char* kUpgradeButton = "Panel_Bottom/Image_CombineBG/Panel_Function/Button_Upgrade";

// A null pointer reads as inactive, so EXPECT_TRUE on a missing object fails instead of crashing,
// while EXPECT_FALSE holds for a missing object as well as for a hidden one. The hierarchy is
// asked, so an object under a hidden panel is inactive too.
bool Active(const GameObject* obj) { return obj && obj->activeInHierarchy(); }
bool Active(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// Reads one named parameter of a text instead of its finished string. The two marker strings let a
// failure message tell a missing text from a parameter that was not set.
std::string Param(const Text* text, const std::string& name) {
    if (!text) return "<no text>";
    auto it = text->parameters().find(name);
    return it == text->parameters().end() ? "<unset>" : it->second;
}

// EXPECT is used because ASSERT can't stand in a function that returns a value. On a missing row
// the failure is recorded and the caller goes on with an empty row, which is static so that the
// reference outlives the call.
const DRUpgrade& Row(Cat c, int level) {
    const DRUpgrade* row = DRUpgrade::GetRow(c, level);
    EXPECT_NE(row, nullptr) << static_cast<int>(c) << " level " << level;
    static DRUpgrade none;
    return row ? *row : none;
}

// The analytics lines of the upgrade record, as (category, level).
std::vector<std::pair<int, int>> UpgradeRecords(const GameRun& run) {
    std::vector<std::pair<int, int>> out;
    for (const std::string& line : run.AnalyticsLines()) {
        if (line.find("\"key\":\"TW_upgrade\"") == std::string::npos) continue;
        // Finds the field's name, then the first digit behind it, stepping over quotes,
        // backslashes and the colon whatever their escaping. Behind TW_Level, the text \":9} gives
        // 9, as stoi stops at the brace. A missing field or number gives -1, which no expected
        // pair contains.
        auto num = [&](const std::string& field) {
            // the payload is JSON inside the line, so its quotes may be escaped
            std::size_t at = line.find(field);
            if (at == std::string::npos) return -1;
            at = line.find_first_of("0123456789", at + field.size());
            return at == std::string::npos ? -1 : std::stoi(line.substr(at));
        };
        out.emplace_back(num("TW_Category"), num("TW_Level"));
    }
    return out;
}

// --- formats ------------------------------------------------------------------------------------

TEST(UpgradeFormats, BasePercentRoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "100%"},   {0.1f, "110%"},   {1.0f, "200%"},  {0.25f, "125%"},
        {0.125f, "112%"},  // 112.5: even below
        {0.145f, "114%"},  // 114.5 in single precision: even below, not 115
        {0.135f, "114%"},  // 113.5: even above
    };
    // The effect is the gain over the base value, so 0.25 reads (1 + 0.25) x 100 = 125%, and an
    // effect of 0 still reads 100%.
    for (auto [e, text] : cases) EXPECT_EQ(UpgradeForm::PercentText(e), text) << e;
}

// The rows are built by hand, so no game is booted. A lower cost is written as a negative
// percentage, chances and prices as a positive one, and the other effects as a factor behind an x.
// Unlike the base rows, percentages keep their decimal: 0.075 gives +7.5%. The 0.55 case has no
// exact binary form, so leftover digits in the text would fail here.
TEST(UpgradeFormats, DialogValuesBySkill) {
    struct Case {
        Cat category;
        const char* effect;
        const char* text;
    };
    const Case cases[] = {
        {Cat::LowerCost, "0.05", "-5%"},         {Cat::NetProbability, "0.25", "+25%"},
        {Cat::HigherPrice, "0.15", "+15%"},      {Cat::CriticalProbability, "0.075", "+7.5%"},
        {Cat::Bounds, "2", "x2"},                {Cat::NetRange, "1.1", "x1.1"},
        {Cat::FireVelocity, "1.25", "x1.25"},    {Cat::NetProbability, "0.55", "+55%"},
    };
    for (const Case& c : cases) {
        DRUpgrade row;
        row.Category = c.category;
        row.Section = DRUpgrade::SectionType::SkillSection;
        row.Effect = c.effect;
        EXPECT_EQ(UpgradeConfirmForm::ValueText(c.category, row), c.text) << c.effect;
    }
}

// --- the screen in the game ----------------------------------------------------------------------

struct UpgradeRun : GameRun {
    // Sets the ads mode last, so it replaces whatever mode the given options carried.
    explicit UpgradeRun(RunOptions o = {}) : GameRun(std::move(o.Ads(app::AdsMode::Complete))) {}

    // Opens the screen as a player does, through the main form's button, and gives the opening
    // three frames before looking the form up. Null means that the main form, the button or the
    // screen wasn't there, so callers assert on the result.
    UpgradeForm* OpenScreen() {
        GameForm* main = Form();
        if (!main) return nullptr;
        GameObject* button = main->CachedObject()->Find(kUpgradeButton);
        if (!button) return nullptr;
        Click(button);
        Run(3);
        return OpenForm<UpgradeForm>(UIFormId::UpgradeForm);
    }
    // Resolves a field name through the FieldBindings on the form's root and returns the object
    // itself or its component T. A null form, missing bindings, an unknown name and a missing
    // component all end in null.
    template <class T = GameObject>
    T* Field(UGuiForm* form, const std::string& name) {
        auto* fb = form ? form->CachedObject()->GetComponent<FieldBindings>() : nullptr;
        GameObject* obj = fb ? fb->Resolve(name) : nullptr;
        if constexpr (std::is_same_v<T, GameObject>) return obj;
        else return obj ? obj->GetComponent<T>() : nullptr;
    }
    // Clicks a bound object and runs two frames for the click to take effect. The ASSERT leaves
    // only this helper: the failure is recorded, but the calling test continues.
    void Tap(UGuiForm* form, const std::string& name) {
        GameObject* obj = Field(form, name);
        ASSERT_NE(obj, nullptr) << name;
        Click(obj);
        Run(2);
    }
};

void AtLevel(PersistentDataComponent& d, int level, int sub) { d.SetCurrentLevel(level, sub); }

TEST(UpgradeScreen, ANewPlayerSeesEveryBaseRowAtLevelZeroLockedOrPriced) {
    // Damage opens at 1-1 in this run; the three earnings keep their shipped unlock levels.
    UpgradeRun run(RunOptions().Cells({{"Upgrade", 1, "1", 5, "101"}}));
    ASSERT_NE(run.Start(), nullptr);
    UpgradeForm* form = run.OpenScreen();
    ASSERT_NE(form, nullptr);
    for (const UpgradeForm::BaseRow& row : form->BaseRows) {
        const DRUpgrade& next = Row(row.Category, 1);
        SCOPED_TRACE(static_cast<int>(row.Category));
        EXPECT_EQ(row.ValueText->text(), "100%");
        EXPECT_EQ(row.CurLevelText->text(), "(Lv.0)");
        EXPECT_EQ(row.NextValueText->text(), UpgradeForm::PercentText(std::stof(next.Effect)));
        // Unlock levels are coded as chapter x 100 + stage, so 101 is 1-1, where this new save
        // stands, and a greater value is still locked. The text gets the two halves apart: 203
        // would give Int1 = 2 and Int2 = 3.
        const bool locked = next.UnlockChapter > 101;
        EXPECT_EQ(Active(row.BlockPanel), locked);
        EXPECT_EQ(Active(row.UnlockPanel), locked);
        EXPECT_FALSE(Active(row.Max));
        if (locked) {
            EXPECT_EQ(Param(row.LevelText, "Int1"), std::to_string(next.UnlockChapter / 100));
            EXPECT_EQ(Param(row.LevelText, "Int2"), std::to_string(next.UnlockChapter % 100));
        } else {
            EXPECT_EQ(row.CostText->text(), next.Cost.CustomString());
        }
    }
    EXPECT_TRUE(Active(form->BaseRows[0].Button));
    // Reads as an implication: if the second row is blocked, its unlock hint must show as well. An
    // open row passes too.
    EXPECT_FALSE(Active(form->BaseRows[1].BlockPanel) && !Active(form->BaseRows[1].UnlockPanel));
}

TEST(UpgradeScreen, ASkillBelowItsUnlockShowsTheLockAndNoButton) {
    UpgradeRun run(RunOptions().Cells({{"Upgrade", 1, "161", 5, "203"}}));
    // The save stands at 2-2, one stage short of the 2-3 that the replaced cell asks for, so the
    // lock is tested right at its edge.
    ASSERT_NE(run.Start([](PersistentDataComponent& d) { AtLevel(d, 2, 2); }), nullptr);
    UpgradeForm* form = run.OpenScreen();
    ASSERT_NE(form, nullptr);
    run.Tap(form, "SkillToggle");
    const UpgradeForm::SkillRow& row = form->SkillRows[0];
    // Pins which skill the first row holds. If the rows were reordered, the test stops here
    // instead of checking the lock of another skill.
    ASSERT_EQ(row.Category, Cat::NetProbability);
    EXPECT_TRUE(Active(form->SkillPanel));
    EXPECT_FALSE(Active(form->BasePanel));
    EXPECT_TRUE(Active(row.Block));
    // Skill rows get the level as one ready-made string, where the base rows take two numbers.
    EXPECT_EQ(Param(row.ReqLevelText, "Chap"), "2-3");
    EXPECT_FALSE(Active(row.Button));
}

// Damage is read from the tips that appear on the sea, sorted into those seen before the screen
// opened and those seen after it closed, and compared with the cannon table. The purchase itself
// is checked in between, while the screen is still open.
TEST(UpgradeScreen, BuyingDamageRaisesTheRowAndTheDamageOnTheSea) {
    // The script taps as a player would: open the screen, buy damage, close.
    constexpr int kOpen = 400, kClose = 460;
    UpgradeRun run(RunOptions().ScriptText(std::to_string(kOpen) + " tap @Button_Upgrade\n" + std::to_string(kOpen + 30) +
                            " tap @HurtButton\n" + std::to_string(kClose) + " tap @CloseButton\n"));
    const BigInteger coins(100000);
    ASSERT_NE(run.Start([&](PersistentDataComponent& d) {
        AtLevel(d, 1, 2);  // damage opens and medium fish, which show their damage, swim
        d.SetCoinCount(coins);
        d.SetCannonLevelBySlotIndex(1, 6);
        d.SetCannonLevelBySlotIndex(3, 9);
    }),
              nullptr);
    const DRUpgrade& first = Row(Cat::Hurt, 1);
    // Each damage tip once, with whether the level was bought when it appeared.
    std::map<std::uint64_t, std::pair<BigInteger, bool>> tips;
    // Turns true only after the closing frame, not at the purchase. With the frame test in the
    // hook this leaves frames 400 to 460 unrecorded, the stretch in which the damage changes.
    bool bought = false;
    // The coins in the frame the level was stored and in the frame before: the sea keeps paying
    // while the screen is open.
    BigInteger coinsBefore, coinsAtBuy;
    run.onFrame = [&] {
        PersistentDataComponent& d = *GameEntry::PersistentData;
        // While the level is 0 the balance is overwritten in every frame, so the last value kept
        // belongs to the frame before the purchase. The first frame with a level fills coinsAtBuy,
        // for which zero means not yet set.
        if (d.GetHurtLevel() == 0) coinsBefore = d.GetCoinCount();
        else if (coinsAtBuy == BigInteger(0)) coinsAtBuy = d.GetCoinCount();
        if (run.FrameIndex() > kClose) bought = true;
        // Tips are picked out of the loaded entities by the type of their data and kept by id, so
        // a tip that lives for many frames counts once, with its first state. The inner d is the
        // tip's data and hides the save component of the same name.
        for (fw::Entity* e : run.entities().GetAllLoadedEntities())
            if (auto* logic = dynamic_cast<Entity*>(e->Logic()))
                if (auto d = std::dynamic_pointer_cast<BloodReduceTipData>(logic->GetEntityData()))
                    if (!tips.contains(d->Id()) && (run.FrameIndex() < kOpen || bought))
                        tips.emplace(d->Id(), std::make_pair(d->Blood, bought));
    };
    run.RunTo(kOpen + 33);
    UpgradeForm* form = run.OpenForm<UpgradeForm>(UIFormId::UpgradeForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(GameEntry::PersistentData->GetHurtLevel(), 1);
    // Comparing neighbouring frames isolates the price. The seeded 100000 would be no use here, as
    // income during the first 430 frames changes the balance.
    EXPECT_EQ(coinsAtBuy, coinsBefore - first.Cost);
    EXPECT_EQ(form->BaseRows[0].ValueText->text(), "110%");
    EXPECT_EQ(form->BaseRows[0].CurLevelText->text(), "(Lv.1)");
    EXPECT_EQ(UpgradeRecords(run), (std::vector<std::pair<int, int>>{{1, 1}}));
    // Runs on for 600 frames after the close so that shots with the raised damage can land and
    // show their tips.
    run.RunTo(kClose + 600);
    EXPECT_EQ(run.OpenForm<UpgradeForm>(UIFormId::UpgradeForm), nullptr);

    // Every shot of the shipped cannons deals FirePower before, FirePower x 1.1 after.
    std::set<BigInteger> plain, raised;
    // Any cannon's value is accepted, since a tip doesn't tell which one fired. Multiplying before
    // dividing loses less to whole-number division: 15 gives 165 / 10 = 16, where dividing first
    // would give 11.
    for (const DRCannon* c : DataTableExtension::GetTable<DRCannon>()->GetAllDataRows()) {
        plain.insert(c->FirePower);
        raised.insert(c->FirePower * BigInteger(11) / BigInteger(10));
    }
    int before = 0, after = 0;
    for (auto& [id, tip] : tips) {
        auto& [blood, afterBuy] = tip;
        if (afterBuy) {
            ++after;
            EXPECT_TRUE(raised.contains(blood)) << blood.ToString();
        } else {
            ++before;
            EXPECT_TRUE(plain.contains(blood)) << blood.ToString();
        }
    }
    // Without these two counts the loop above would pass on an empty map, with no shot seen at
    // all.
    EXPECT_GT(before, 0);
    EXPECT_GT(after, 0);
}

// One run per currency. The name becomes the end of the test's name.
struct DialogCase {
    const char* name;
    bool diamonds;
};
class UpgradeDialogBuy : public ::testing::TestWithParam<DialogCase> {};

// Buys the last level of a skill through its dialog, with one currency funded and the other at
// zero, and follows the result through the dialog, the event, the analytics record, the save and
// the row on the screen behind.
TEST_P(UpgradeDialogBuy, TheLastLevelShowsTheMaximumAndTheScreenStoresIt) {
    const bool diamonds = GetParam().diamonds;
    constexpr int max = 10;  // the shipped table's top level of the cheaper cannons
    UpgradeRun run;
    const BigInteger coins("100000000000000000");
    ASSERT_NE(run.Start([&](PersistentDataComponent& d) {
        AtLevel(d, 9, 5);
        // One level below the top, so a single purchase reaches the maximum.
        d.SetLowerCostLevel(max - 1);
        d.SetCoinCount(diamonds ? BigInteger(0) : coins);
        d.SetDiamondCount(diamonds ? 500 : 0);
    }),
              nullptr);
    // Ties the constant to the loaded table. If the table gains levels, the test stops here and
    // not at some later text.
    ASSERT_EQ(DRUpgrade::GetMaxLevel(Cat::LowerCost), max);
    const DRUpgrade& last = Row(Cat::LowerCost, max);
    std::vector<int> events;
    // Keeps the level of each upgrade event, so the check below covers the number of events as
    // well as the value: exactly one, carrying 10.
    GameEntry::Event->Subscribe(UpgradeEvent::EventId(), [&](const fw::EventSender&, const fw::GameEventArgs& e) {
        events.push_back(static_cast<const UpgradeEvent&>(e).Level);
    });
    UpgradeForm* form = run.OpenScreen();
    ASSERT_NE(form, nullptr);
    run.Tap(form, "SkillToggle");
    run.Tap(form, "LowerPriceButton");
    // The dialog gets 15 frames on top of the two in Tap before it is looked up.
    run.Run(15);
    auto* dialog = run.OpenForm<UpgradeConfirmForm>(UIFormId::UpgradeConfirmForm);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Data.Level, max - 1);
    EXPECT_EQ(dialog->CurLevelText->text(), "Lv." + std::to_string(max - 1));
    EXPECT_EQ(dialog->NextLevelText->text(), "Lv." + std::to_string(max));
    // Only the currency the player has is open.
    EXPECT_EQ(Active(dialog->CoinBlock), diamonds);
    EXPECT_EQ(Active(dialog->DiamondBlock), !diamonds);
    // The locked currency's button does nothing.
    run.Tap(dialog, diamonds ? "CoinButton" : "DiamondButton");
    EXPECT_EQ(dialog->Data.Level, max - 1);
    run.Tap(dialog, diamonds ? "DiamondButton" : "CoinButton");
    run.Run(2);
    // At the top level there is nothing left to buy: the panel for the maximum replaces the
    // current level, and both buttons go, including the one just used.
    EXPECT_TRUE(Active(dialog->MaxPanel));
    EXPECT_FALSE(Active(dialog->CurLevelPanel));
    EXPECT_FALSE(Active(dialog->CoinButton));
    EXPECT_FALSE(Active(dialog->DiamondButton));
    EXPECT_EQ(dialog->MaxLevelText->text(), "Lv." + std::to_string(max));
    EXPECT_EQ(dialog->MaxValueText->text(), UpgradeConfirmForm::ValueText(Cat::LowerCost, last));
    EXPECT_EQ(events, std::vector<int>{max});
    // The dialog's record carries the level held before the purchase, 9, while the event carries
    // the new one, 10.
    EXPECT_EQ(UpgradeRecords(run), (std::vector<std::pair<int, int>>{{7, max - 1}}));
    PersistentDataComponent& d = *GameEntry::PersistentData;
    EXPECT_EQ(d.GetLowerCostLevel(), max);
    // The price comes off the chosen currency alone, and the other must still be at its seeded
    // zero.
    if (diamonds) {
        EXPECT_EQ(d.GetDiamondCount(), 500 - last.DiamondCost);
        EXPECT_EQ(d.GetCoinCount(), BigInteger(0));
    } else {
        EXPECT_EQ(d.GetCoinCount(), coins - last.Cost);
        EXPECT_EQ(d.GetDiamondCount(), 0);
    }
    // Closed, the row reads the stored level and its dot is out.
    run.Tap(dialog, "CloseButton");
    run.Run(20);
    EXPECT_EQ(run.OpenForm<UpgradeConfirmForm>(UIFormId::UpgradeConfirmForm), nullptr);
    EXPECT_EQ(form->SkillRows[2].LevelText->text(), "LV." + std::to_string(max));
    EXPECT_FALSE(Active(form->SkillRows[2].Tip));
}

// The last argument names the runs Coins and Diamonds instead of 0 and 1. Test names must be
// unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Currencies, UpgradeDialogBuy,
                         ::testing::Values(DialogCase{"Coins", false}, DialogCase{"Diamonds", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradeScreen, AToolAtItsMaximumShowsTheMarkAndItsCurrentValues) {
    constexpr int max = 10;  // the shipped table's top level of the electric net
    UpgradeRun run;
    ASSERT_NE(run.Start([&](PersistentDataComponent& d) {
        AtLevel(d, 9, 5);
        d.SetElectrifiedLevel(max);
    }),
              nullptr);
    ASSERT_EQ(DRUpgrade::GetMaxLevel(Cat::Electrified), max);
    UpgradeForm* form = run.OpenScreen();
    ASSERT_NE(form, nullptr);
    run.Tap(form, "ToolsToggle");
    const UpgradeForm::ToolRow& row = form->ToolRows[0];
    // The table writes duration and size with one decimal ("5.7,1.9;45"), as the row shows them.
    const std::string& effect = Row(Cat::Electrified, max).Effect;
    // In "5.7,1.9;45" the comma is at 3 and the semicolon at 7, so the duration is "5.7", shown as
    // 5.7s, and the size is "1.9", shown as x1.9.
    const std::size_t comma = effect.find(','), semi = effect.find(';');
    ASSERT_NE(semi, std::string::npos) << effect;
    // A tool at its maximum is blocked like a locked one. The mark for the maximum and the absent
    // unlock text tell the two apart, and with no next level the arrows are hidden.
    EXPECT_TRUE(Active(row.ButtonBlock));
    EXPECT_TRUE(Active(row.MaxText));
    EXPECT_FALSE(Active(row.UnlockStatic));
    EXPECT_FALSE(Active(row.DurationArrow));
    EXPECT_FALSE(Active(row.RangeArrow));
    EXPECT_TRUE(Active(row.DurationLowText));
    EXPECT_EQ(row.DurationLowText->text(), effect.substr(0, comma) + "s");
    EXPECT_EQ(row.RangeLowText->text(), "x" + effect.substr(comma + 1, semi - comma - 1));
    EXPECT_EQ(row.LevelText->text(), "LV." + std::to_string(max));
}

// The balance equals the price, which is the edge of being able to pay: a strict comparison in the
// screen would leave the dot dark and the button dead.
TEST(UpgradeScreen, ExactlyEnoughDiamondsLightTheToolDotsAndBuyingPutsThemOut) {
    constexpr int kPrice = 20;  // the shipped price of the electric net's level 2
    UpgradeRun run;
    ASSERT_NE(run.Start([&](PersistentDataComponent& d) {
        AtLevel(d, 3, 4);  // the electric net's level 2 is offered from here
        // With no coins, nothing but the diamonds can account for the dot.
        d.SetCoinCount(BigInteger(0));
        d.SetDiamondCount(kPrice);
    }),
              nullptr);
    const DRUpgrade& next = Row(Cat::Electrified, 2);
    ASSERT_EQ(next.DiamondCost, kPrice);
    UpgradeForm* form = run.OpenScreen();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(Active(form->ToolTipObject));
    run.Tap(form, "ToolsToggle");
    const UpgradeForm::ToolRow& row = form->ToolRows[0];
    EXPECT_TRUE(row.Button->interactable);
    EXPECT_FALSE(Active(row.ButtonBlock));
    EXPECT_EQ(row.DiamondText->text(), std::to_string(next.DiamondCost));
    run.Tap(form, "EleButton");
    run.Run(2);
    PersistentDataComponent& d = *GameEntry::PersistentData;
    EXPECT_EQ(d.GetElectrifiedLevel(), 2);
    EXPECT_EQ(d.GetDiamondCount(), 0);
    EXPECT_FALSE(Active(form->ToolTipObject));
    EXPECT_FALSE(row.Button->interactable);
    EXPECT_EQ(row.LevelText->text(), "LV.2");
    // The tool's record names the level being bought, 2, where the skill dialog's record names the
    // level held before.
    EXPECT_EQ(UpgradeRecords(run), (std::vector<std::pair<int, int>>{{12, 2}}));
    // A second press without the diamonds pays nothing and stores nothing, only its record.
    form->OnToolButtonClick(Cat::Electrified);
    run.Run(2);
    EXPECT_EQ(d.GetElectrifiedLevel(), 2);
    EXPECT_EQ(UpgradeRecords(run).size(), 2u);
}

// Collects the names the two forms look up and checks that each resolves through the bindings to
// an object of that very name. The rows' names come from the form's own tables, so a row added
// there is covered without a change here.
TEST(UpgradeTemplates, EveryListedChildIsAnObjectOfItsNameBoundThroughFields) {
    std::vector<std::string> screen = {"BaseToggle",  "SkillToggle",    "ToolsToggle",    "BasePanel",
                                       "SkillPanel",  "ToolsPanel",     "BaseTipObject",  "SkillTipObject",
                                       "ToolTipObject", "CloseButton",  "EnableImage",    "DisableImage",
                                       "CoinText",    "DiamondText",    "LevelText"};
    for (const auto& n : UpgradeForm::kBaseNames)
        for (const char* s : {n.Button, n.CostText, n.LevelText, n.ImageLight, n.ValueText, n.NextValueText, n.Arrow,
                              n.CurLevelText, n.BlockPanel, n.UnlockPanel, n.Max})
            screen.push_back(s);
    // A skill's objects are named by its prefix plus the part, while the name of its dot stands
    // whole in the table.
    for (const auto& n : UpgradeForm::kSkillNames) {
        for (const char* s : {"Block", "ReqLevelText", "Button", "LevelText", "Image", "TitleText"})
            screen.push_back(std::string(n.Prefix) + s);
        screen.push_back(n.Tip);
    }
    for (const auto& n : UpgradeForm::kToolNames)
        for (const char* s : {"IconBlock", "LevelText", "DurationLockText", "RangeLockText", "DurationLowText",
                              "DurationHighText", "RangeLowText", "RangeHighText", "ButtonBlock", "ImageLight",
                              "Button", "ReqText", "UnlockStatic", "MaxText", "DiamondText", "DurationArrow",
                              "RangeArrow"})
            screen.push_back(std::string(n.Prefix) + s);
    const std::vector<std::string> dialog = {
        "TitleText",   "CurLevelText", "CurLevelPanel", "NextLevelText", "CurValueText", "NextValueText", "CoinButton",
        "CoinBlock",   "DiamondButton", "DiamondBlock", "CoinText",      "DiamondText",  "SkillImage",    "CloseButton",
        "MaxPanel",    "MaxLevelText", "MaxValueText",  "ImageBG",       "DescText"};
    UpgradeRun run;
    ASSERT_NE(run.Start(), nullptr);
    UpgradeForm* form = run.OpenScreen();
    ASSERT_NE(form, nullptr);
    for (const std::string& name : screen) {
        GameObject* obj = run.Field(form, name);
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->name(), name);
    }
    EXPECT_NE(TweenComponent::Find(run.Field(form, "HurtImageLight"), "Light_Move"), nullptr);
    // Opened directly with default data, since only the dialog's objects are checked, not its
    // values.
    UIExtension::OpenUIForm(*GameEntry::UI, UIFormId::UpgradeConfirmForm, UpgradeConfirmData{});
    run.Run(3);
    auto* d = run.OpenForm<UpgradeConfirmForm>(UIFormId::UpgradeConfirmForm);
    ASSERT_NE(d, nullptr);
    for (const std::string& name : dialog) {
        GameObject* obj = run.Field(d, name);
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_EQ(obj->name(), name);
    }
    EXPECT_NE(TweenComponent::Find(run.Field(d, "ImageBG"), "Panel_Scale"), nullptr);
}

}  // namespace
}  // namespace tw::game::test
