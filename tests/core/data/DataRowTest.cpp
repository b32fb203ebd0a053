// Row parsers: column layout of every row type, value encodings, conversion errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/DataTables/DRCannon.h"
#include "core/DataTables/DRChapter.h"
#include "core/DataTables/DREntity.h"
#include "core/DataTables/DRFish.h"
#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DRParam.h"
#include "core/DataTables/DRScene.h"
#include "core/DataTables/DRSound.h"
#include "core/DataTables/DRTips.h"
#include "core/DataTables/DRUIForm.h"
#include "core/DataTables/DRUpgrade.h"
#include "core/Global.h"
#include "engine/Log.h"
#include "framework/DataTableService.h"
#include "support/LogCapture.h"

namespace tw::game {
namespace {

// Feeds single tab-separated lines to the ParseDataRow of each row type and compares the resulting
// fields or error text, then loads small tables through DataTableService to see how errors gain a
// file and line. Parse is the shortcut for lines that must convert: it records a failure but still
// returns the row, so the field checks after it run as well. Parsing is not free of side effects,
// since a SmallFish_Scale row also writes the range in Global. Values that a parameter row cannot
// read are a separate matter: the row loads and carries a warning.
template <class Row>
Row Parse(const std::string& line) {
    Row row;
    std::string error;
    EXPECT_TRUE(row.ParseDataRow(line, error)) << line << " -> " << error;
    return row;
}

// The leading tab leaves column 0 empty, and the id is read from column 1.
TEST(DataRow, ParameterLineWithEmptyFirstColumn) {
    auto row = Parse<DRParam>("\t5\tOffline_Reward\t120");
    EXPECT_EQ(row.Id(), 5);
    EXPECT_EQ(row.Name, "Offline_Reward");
    EXPECT_EQ(row.Value, "120");
}

// Quotes come off before conversion, otherwise "9" in quotes would not read as an integer. Text in
// column 0, here a note, does not disturb the row.
TEST(DataRow, QuotedFieldsLoseTheirQuotes) {
    EXPECT_EQ(Parse<DREntity>("note\t3\t\"SmallFish02\"").AssetName, "SmallFish02");
    auto param = Parse<DRParam>("\t\"9\"\t\"Bonus_Show\"\t\"90;103\"");
    EXPECT_EQ(param.Id(), 9);
    EXPECT_EQ(param.Value, "90;103");
}

TEST(DataRow, CannonColumns) {
    // The fire power has 30 digits before the point, far more than 64 bits can hold, so it must
    // never pass through a built-in integer or a double on its way to BigInteger.
    auto r = Parse<DRCannon>(
        "\t7\tCannon_007\tCannonBase_01\t123456789012345678901234567890.9\t1.5\t12\t0.8\t2.5\t640\t13\tBullet_01\t4");
    EXPECT_EQ(r.Id(), 7);
    EXPECT_EQ(r.Icon, "Cannon_007");
    EXPECT_EQ(r.BaseIcon, "CannonBase_01");
    // The fraction of a big number is cut off.
    EXPECT_EQ(r.FirePower.ToString(), "123456789012345678901234567890");
    EXPECT_FLOAT_EQ(r.IncomeFac, 1.5f);
    EXPECT_FLOAT_EQ(r.Speed, 12.0f);
    EXPECT_FLOAT_EQ(r.FireDuration, 0.8f);
    EXPECT_FLOAT_EQ(r.Critical, 2.5f);
    EXPECT_EQ(r.Cost, BigInteger(640));
    EXPECT_EQ(r.DiamondCost, 13);
    EXPECT_EQ(r.BulletIcon, "Bullet_01");
    EXPECT_EQ(r.DiamondReward, 4);
}

// The list columns pass through unread, so a wrong fish id in them is not a parse error;
// CheckDataTables reports those. The boss fish is a single number and is converted here.
TEST(DataRow, ChapterColumnsKeepFishListsAsText) {
    auto r = Parse<DRChapter>("\t302\tTurtle\t100\t7200\t1000\t2\t60\t5\t301,302\t305,0\t309\t0.5,0.5\t0.4\t1.5\t8");
    EXPECT_EQ(r.Id(), 302);
    EXPECT_EQ(r.Icon, "Turtle");
    EXPECT_EQ(r.Reward, BigInteger(100));
    EXPECT_EQ(r.OfflineReward, BigInteger(7200));
    EXPECT_EQ(r.Target, BigInteger(1000));
    EXPECT_EQ(r.Type, LevelType::Boss);
    EXPECT_EQ(r.BonusCoin, BigInteger(60));
    EXPECT_EQ(r.BonusDiamond, 5);
    EXPECT_EQ(r.SFish, "301,302");
    EXPECT_EQ(r.MFish, "305,0");
    EXPECT_EQ(r.BFish, 309);
    EXPECT_EQ(r.SFishFac, "0.5,0.5");
    EXPECT_EQ(r.MFishFac, "0.4");
    EXPECT_FLOAT_EQ(r.SFGenDuration, 1.5f);
    EXPECT_FLOAT_EQ(r.MFGenDuration, 8.0f);
}

// Words in the speed column are accepted as they are, so a successful parse says nothing about
// whether the speed can be used.
TEST(DataRow, FishSpeedIsNotConverted) {
    auto r = Parse<DRFish>("\t109\t17\t3\tfast,slow\t5000\t4\t11\tLanternFish_Die\t900");
    EXPECT_EQ(r.EntityId, 17);
    EXPECT_EQ(r.Type, FishType::BossFish);
    EXPECT_EQ(r.Speed, "fast,slow");
    EXPECT_EQ(r.Blood, BigInteger(5000));
    // With a Blood of 5000 in the row, the argument 2701 does not alter the result.
    EXPECT_EQ(r.GetBlood(2701), BigInteger(5000));
    EXPECT_EQ(r.ExtraType, ExtraIncomeType::Diamond);
    EXPECT_EQ(r.ExtraCount, 11);
    EXPECT_EQ(r.DieAnimator, "LanternFish_Die");
    EXPECT_EQ(r.Score, BigInteger(900));
}

TEST(DataRow, CatalogueRowsSkipColumnTwo) {
    EXPECT_EQ(Parse<DRMusic>("\t1\tignored\tMusic_Main").AssetName, "Music_Main");
    auto scene = Parse<DRScene>("\t3\tignored\tMain\t1");
    EXPECT_EQ(scene.AssetName, "Main");
    EXPECT_EQ(scene.BackgroundMusicId, 1);
    // This line and the form below write booleans as TRUE, false and True, so letter case must not
    // matter. Other words are refused, as the "yes" case further down shows.
    auto sound = Parse<DRSound>("\t5\tignored\tButtonTap\t48\tTRUE\t0.8\t0.25\t100");
    EXPECT_EQ(sound.AssetName, "ButtonTap");
    EXPECT_EQ(sound.Priority, 48);
    EXPECT_TRUE(sound.Loop);
    EXPECT_FLOAT_EQ(sound.Volume, 0.8f);
    EXPECT_FLOAT_EQ(sound.SpatialBlend, 0.25f);
    EXPECT_FLOAT_EQ(sound.MaxDistance, 100.0f);
    auto form = Parse<DRUIForm>("\t6\tignored\tUpgradeConfirmForm\tPopup\tfalse\tTrue");
    EXPECT_EQ(form.AssetName, "UpgradeConfirmForm");
    EXPECT_EQ(form.UIGroupName, "Popup");
    EXPECT_FALSE(form.AllowMultiInstance);
    EXPECT_TRUE(form.PauseCoveredUIForm);
    // Unlike the rows above, a tip does use column 2: it holds the unlock chapter, so nothing is
    // skipped here.
    auto tip = Parse<DRTips>("\t12\t203\tIcon_Electrified\tDesc_Electrified\tDetailDesc_Electrified");
    EXPECT_EQ(tip.UnlockChapter, 203);
    EXPECT_EQ(tip.Icon, "Icon_Electrified");
    EXPECT_EQ(tip.Desc, "Desc_Electrified");
    EXPECT_EQ(tip.DetailDesc, "DetailDesc_Electrified");
}

TEST(DataRow, UpgradeColumns) {
    // The cost of twenty nines lies above the largest unsigned 64-bit value, about 1.8e19, and
    // must survive digit for digit.
    auto r = Parse<DRUpgrade>("Laser\t241\t3\t13\t2\t504\t20\t99999999999999999999\t4.5,1.2;60");
    EXPECT_EQ(r.Id(), 241);
    EXPECT_EQ(r.Section, DRUpgrade::SectionType::ToolsSection);
    EXPECT_EQ(r.Category, DRUpgrade::UpCategory::Laser);
    EXPECT_EQ(r.Level, 2);
    EXPECT_EQ(r.UnlockChapter, 504);
    EXPECT_EQ(r.DiamondCost, 20);
    EXPECT_EQ(r.Cost.ToString(), "99999999999999999999");
    EXPECT_EQ(r.Effect, "4.5,1.2;60");
    // SectionOf works from the category alone and needs no row, whereas a parsed row takes its
    // Section from column 2. The three calls cover one category from each of three sections.
    EXPECT_EQ(DRUpgrade::SectionOf(DRUpgrade::UpCategory::BossFishEarning), DRUpgrade::SectionType::BaseSection);
    EXPECT_EQ(DRUpgrade::SectionOf(DRUpgrade::UpCategory::Bounds), DRUpgrade::SectionType::SkillSection);
    EXPECT_EQ(DRUpgrade::SectionOf(DRUpgrade::UpCategory::Electrified), DRUpgrade::SectionType::ToolsSection);
}

// The parser is held as a std::function so that cases for different row types fit in one array.
struct BadRow {
    const char* what;
    std::function<bool(const std::string&, std::string&)> parse;
    std::string line;
    std::string error;  // as the row reports it
};

// Hides the row type behind a common signature. Each call parses into a new row and throws it
// away, so no case sees fields left by another.
template <class Row>
std::function<bool(const std::string&, std::string&)> Parser() {
    return [](const std::string& line, std::string& error) {
        Row row;
        return row.ParseDataRow(line, error);
    };
}

TEST(DataRow, ConversionErrorsNameTheColumn) {
    // Each line has one fault, which keeps the reported column unambiguous. Columns are numbered
    // by the tabs before them: in the float case "soon" follows fourteen tabs and is column 14.
    // The short row stops after column 11, so column 12 is the one reported missing.
    const BadRow cases[] = {
        {"big number", Parser<DRCannon>(), "\t1\ta\tb\t12a\t1\t1\t1\t1\t40\t1\tc\t1",
         "column 4: '12a' is not a big integer"},
        {"short row", Parser<DRCannon>(), "\t1\ta\tb\t10\t1\t1\t1\t1\t40\t1\tc", "column 12: missing"},
        {"id", Parser<DREntity>(), "\tone\tBackground", "column 1: 'one' is not an integer"},
        {"float", Parser<DRChapter>(), "\t101\ti\t1\t1\t1\t1\t1\t1\t101\t0\t109\t1\t1\tsoon\t8",
         "column 14: 'soon' is not a number"},
        {"bool", Parser<DRSound>(), "\t5\t\tButtonTap\t48\tyes\t1\t0\t100", "column 5: 'yes' is not True or False"},
        {"inner space", Parser<DRFish>(), "\t101\t2\t1\t0.1,0.2\t1 000\t0\t0\t\t5",
         "column 5: '1 000' is not a big integer"},
        {"plus sign", Parser<DRUpgrade>(), "\t1\t1\t1\t1\t102\t0\t+40\t0.1", "column 7: '+40' is not a big integer"},
        {"scale", Parser<DRParam>(), "\t28\tSmallFish_Scale\t0.8", "column 3: '0.8' is not two numbers joined by ','"},
    };
    for (const BadRow& c : cases) {
        std::string error;
        EXPECT_FALSE(c.parse(c.line, error)) << c.what;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the parser may add more text after the expected part.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}

TEST(DataRow, TableLoadSkipsCommentsAndNamesFileLineAndColumn) {
    fw::DataTableService service;
    std::string error;
    // The first data row ends in "\r\n" and the second in "\n". The carriage return must be
    // dropped before conversion, or the last column would be "3\r" and fail as an integer.
    const std::string good =
        "#\tCannon\n#\tId\tIcon\n\t1\ta\tb\t10\t1\t12\t1\t1.5\t40\t10\tc\t3\r\n"
        "\t2\ta\tb\t16\t1\t12\t1\t1.5\t80\t10\tc\t3\n";
    // Stops the test on failure, because the next line dereferences the table.
    ASSERT_TRUE(service.CreateDataTableFromText<DRCannon>("", good, "Game/DataTables/Cannon.txt", error)) << error;
    EXPECT_EQ(service.GetDataTable<DRCannon>()->Count(), 2);

    // The faulty row is the fourth line once the header and the note between the rows are counted,
    // so skipped comment lines must still advance the line number.
    const std::string bad =
        "#\tFish\n\t101\t2\t1\t0.1,0.2\t0\t0\t0\t\t5\n# note\n\t102\t3\t1\t0.1,0.2\t0\tnone\t0\t\t5\n";
    EXPECT_FALSE(service.CreateDataTableFromText<DRFish>("", bad, "Game/DataTables/Fish.txt", error));
    EXPECT_EQ(error, "Game/DataTables/Fish.txt:4: column 6: 'none' is not an integer");
    // One bad row fails the whole load: row 101 converts, yet no table is registered.
    EXPECT_FALSE(service.HasDataTable<DRFish>());
}

TEST(DataRow, SmallFishScaleRowSetsTheRunWideRange) {
    // The range is global and may hold values from an earlier test, so it is reset first;
    // otherwise the check after the Combo row could not tell an untouched value from a written
    // one.
    Global::SFScaleLow = 0;
    Global::SFScaleHigh = 0;
    Parse<DRParam>("\t1\tCombo\t1.5");
    EXPECT_EQ(Global::SFScaleLow, 0.0f);
    // Called only for its side effect on the range; the returned row is not needed.
    Parse<DRParam>("\t28\tSmallFish_Scale\t0.8,1.1");
    EXPECT_FLOAT_EQ(Global::SFScaleLow, 0.8f);
    EXPECT_FLOAT_EQ(Global::SFScaleHigh, 1.1f);
    // A value that does not convert fails its row and leaves the range as it was.
    DRParam bad;
    std::string error;
    EXPECT_FALSE(bad.ParseDataRow("\t28\tSmallFish_Scale\tbig,small", error));
    EXPECT_FLOAT_EQ(Global::SFScaleLow, 0.8f);
    EXPECT_FLOAT_EQ(Global::SFScaleHigh, 1.1f);
}

TEST(DataRow, ParameterValuesAreReadInTheirFormatWhenTheRowLoads) {
    // Members left out of an item take their defaults and are still compared when Ok is true.
    // Whole numbers go into First and Second, decimals into Number, which is why the scale items
    // spell out two zeros before 0.8f.
    struct Case {
        const char* line;
        std::vector<ParamItem> items;  // Text, Ok, First, Second, Number
        const char* valueError;        // empty: the value reads
    };
    // The separator depends on the parameter's name: Unlock_Cannon_Slot splits at ';' and then at
    // ',', while Defalut_Resource splits at ',' alone. A bad item does not stop the reading: in
    // "1,3;2,x;5,1" the third group still gives 5 and 1. Names without a known format get no items
    // and no error, whatever their value.
    const Case cases[] = {
        {"\t29\tUnlock_Cannon_Slot\t1,3;2,x;5,1",
         {{"1,3", true, 1, 3}, {"2,x", false}, {"5,1", true, 5, 1}},
         "column 3: 'Unlock_Cannon_Slot' value '1,3;2,x;5,1' is not level,sublevel groups joined by ';'"},
        {"\t26\tPoison_Gold\t0,70;3",
         {{"0,70", true, 0, 70}, {"3", false}},
         "column 3: 'Poison_Gold' value '0,70;3' is not value,weight groups joined by ';'"},
        {"\t9\tDefalut_Resource\t200,30", {{"200", true, 200}, {"30", true, 30}}, ""},
        {"\t6\tBonus_Show\t90",
         {{"90", true, 90}},
         "column 3: 'Bonus_Show' value '90' is not two integers joined by ';'"},
        {"\t1\tADUnlock_Cannon_Slot\t2,,3",
         {{"2", true, 2}, {"", false}, {"3", true, 3}},
         "column 3: 'ADUnlock_Cannon_Slot' value '2,,3' is not integers joined by ','"},
        // The first two numbers are the range, so the row loads; the third is still reported.
        {"\t28\tSmallFish_Scale\t0.8,1.1,big",
         {{"0.8", true, 0, 0, 0.8f}, {"1.1", true, 0, 0, 1.1f}, {"big", false}},
         "column 3: 'SmallFish_Scale' value '0.8,1.1,big' is not two numbers joined by ','"},
        {"\t25\tOffline_Reward\t2h", {{"2h", false}}, "column 3: 'Offline_Reward' value '2h' is not an integer"},
        {"\t23\tItem_CD_Reduce_Time\tanything", {}, ""},
        {"\t40\tNot_Read_By_The_Game\t1;x", {}, ""},
    };
    for (const Case& c : cases) {
        // Parse expects success for all these lines, including those with a value error, so a bad
        // value must not fail the row.
        DRParam row = Parse<DRParam>(c.line);
        EXPECT_EQ(row.ValueError, c.valueError) << c.line;
        EXPECT_EQ(row.Warning(), c.valueError) << c.line;
        // Must stop the test when the sizes differ, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(row.Items.size(), c.items.size()) << c.line;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const ParamItem& got = row.Items[i];
            const ParamItem& want = c.items[i];
            EXPECT_EQ(got.Text, want.Text) << c.line << " item " << i;
            EXPECT_EQ(got.Ok, want.Ok) << c.line << " item " << i;
            // The numbers of an item that did not read carry no meaning, so only its text and flag
            // are compared.
            if (!want.Ok) continue;
            EXPECT_EQ(got.First, want.First) << c.line << " item " << i;
            EXPECT_EQ(got.Second, want.Second) << c.line << " item " << i;
            EXPECT_FLOAT_EQ(got.Number, want.Number) << c.line << " item " << i;
        }
    }
}

TEST(DataRow, AValueThatDoesNotReadKeepsItsRowAndIsReportedWithFileAndLine) {
    // Created before the load so that it is already listening when the warning is logged.
    tw::test::LogCapture log;
    fw::DataTableService service;
    std::string error;
    // The last group of "1,4;3" lacks its sublevel. That makes the value unreadable but not the
    // row, so the load must return true.
    const bool loaded = service.CreateDataTableFromText<DRParam>(
        "", "#\tParam\n\t1\tCombo\t1.5\n\t2\tUnlock_Fire_Slot\t1,4;3\n", "Game/DataTables/Param.txt", error);
    ASSERT_TRUE(loaded) << error;
    // Looks the row up by parameter name, which shows that it is in the table and not merely
    // skipped without an error.
    const DRParam* row = DRParam::Find(*service.GetDataTable<DRParam>(), "Unlock_Fire_Slot");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Value, "1,4;3");
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"Game/DataTables/Param.txt:3: column 3: 'Unlock_Fire_Slot' value '1,4;3' is "
                                       "not level,sublevel groups joined by ';'"});
}

}  // namespace
}  // namespace tw::game
