// The row's columns, the category tables (section, save key, effect form) and what each effect is worth.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "UpgradeTestUtil.h"
#include "core/UpgradeEffect.h"

namespace tw::game {
namespace {

using Cat = DRUpgrade::UpCategory;
using Sec = DRUpgrade::SectionType;
using Form = DRUpgrade::EffectFormat;

// Pins how one upgrade row goes from tab-separated text to a usable amount. ParseDataRow splits
// the columns and keeps the effect as raw text; the row's category then fixes its section, save
// key, default level and effect form, and the TryGet readers convert the text only in that form.
// UpgradeEffect turns the resulting fractions into damage and prices, cutting factors to whole
// steps on the way. The tests build their rows locally and need no loaded table, so they share no
// state and can run in any order.
TEST(UpgradeRow, ParsesEveryColumn) {
    DRUpgrade row;
    std::string error;
    ASSERT_TRUE(row.ParseDataRow(
        "\"Laser\"\t242\t3\t13\t2\t504\t20\t\"123456789012345678901234567890\"\t\"2.2,1.1;114\"", error))
        << error;
    EXPECT_EQ(row.Id(), 242);
    EXPECT_EQ(row.Section, Sec::ToolsSection);
    EXPECT_EQ(row.Category, Cat::Laser);
    EXPECT_EQ(row.Level, 2);
    EXPECT_EQ(row.UnlockChapter, 504);
    EXPECT_EQ(row.DiamondCost, 20);
    EXPECT_EQ(row.Cost, BigInteger("123456789012345678901234567890"));
    EXPECT_EQ(row.Effect, "2.2,1.1;114");

    DRUpgrade bad;
    EXPECT_FALSE(bad.ParseDataRow("x\t1\t1\t1\t1\t102\t0\t12k\t0.1", error));
    EXPECT_NE(error.find("column 7"), std::string::npos) << error;
    EXPECT_FALSE(bad.ParseDataRow("x\t1\t1\t1\t1\t102\t0\t100", error)) << "the effect column is required";
    EXPECT_NE(error.find("column 8"), std::string::npos) << error;
}

TEST(UpgradeRow, CategoryTable) {
    struct Case {
        Cat category;
        Sec section;
        const char* key;
        // Base categories start at 0, owning no level yet, while skills and tools start at 1.
        int defaultLevel;
        Form form;
    };
    const Case cases[] = {
        {Cat::Hurt, Sec::BaseSection, "HurtLevel", 0, Form::Number},
        {Cat::SmallFishEarning, Sec::BaseSection, "SFEarningLevel", 0, Form::Number},
        {Cat::MidFishEarning, Sec::BaseSection, "MFEarningLevel", 0, Form::Number},
        {Cat::BossFishEarning, Sec::BaseSection, "BFEarningLevel", 0, Form::Number},
        {Cat::NetProbability, Sec::SkillSection, "NetProbabilityLevel", 1, Form::Number},
        {Cat::NetRange, Sec::SkillSection, "NetRangeLevel", 1, Form::Number},
        {Cat::LowerCost, Sec::SkillSection, "LowerCostLevel", 1, Form::Number},
        {Cat::HigherPrice, Sec::SkillSection, "HigherPriceLevel", 1, Form::Number},
        {Cat::FireVelocity, Sec::SkillSection, "FireVelocityLevel", 1, Form::Number},
        {Cat::CriticalProbability, Sec::SkillSection, "CriticalProbabilityLevel", 1, Form::Number},
        {Cat::Bounds, Sec::SkillSection, "BoundsLevel", 1, Form::Count},
        {Cat::Electrified, Sec::ToolsSection, "ElectrifiedLevel", 1, Form::Tool},
        {Cat::Laser, Sec::ToolsSection, "LaserLevel", 1, Form::Tool},
        {Cat::PolluteWeak, Sec::ToolsSection, "PolluteWeakLevel", 1, Form::Tool},
    };
    // The cases must stand in enum order without gaps, because value counts up by one per case and
    // is compared with the enum's number: Hurt is the first, Laser has to come out as 13.
    int value = DRUpgrade::FirstCategory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(static_cast<int>(c.category), value++);
        EXPECT_EQ(DRUpgrade::SectionOf(c.category), c.section);
        EXPECT_STREQ(DRUpgrade::SaveKey(c.category), c.key);
        EXPECT_EQ(DRUpgrade::DefaultLevel(c.category), c.defaultLevel);
        EXPECT_EQ(DRUpgrade::FormatOf(c.category), c.form);
    }
    // After the 14 cases value is 15, so a category added to the enum range without a case here
    // fails at this line.
    EXPECT_EQ(value, DRUpgrade::LastCategory + 1);
    // A number outside the range yields an empty string rather than null; EXPECT_STREQ tells the
    // two apart.
    EXPECT_STREQ(DRUpgrade::SaveKey(static_cast<Cat>(15)), "");
}

TEST(UpgradeRow, LevelCodes) {
    // A level code is the chapter times 100 plus the level within it, so 2 and 3 give 203. The
    // text form splits it again by quotient and remainder without padding: 1105 reads "11-5", not
    // "11-05", and 1000 has remainder 0.
    EXPECT_EQ(DRUpgrade::LevelCode(2, 3), 203);
    EXPECT_EQ(DRUpgrade::LevelCodeText(203), "2-3");
    EXPECT_EQ(DRUpgrade::LevelCodeText(1000), "10-0");
    EXPECT_EQ(DRUpgrade::LevelCodeText(1105), "11-5");
    EXPECT_EQ(DRUpgrade::LevelCodeText(101), "1-1");
}

TEST(UpgradeRow, ToolEffectForms) {
    struct Case {
        const char* text;
        bool reads;
        float duration;
        float size;
        int cooldown;
    };
    const Case cases[] = {
        {"4.5,1.2;60", true, 4.5f, 1.2f, 60},
        {"3,1;0", true, 3.0f, 1.0f, 0},
        {" 2.0 , 0.8 ; 90 ", true, 2.0f, 0.8f, 90},
        {"4.5,1.2", false, 0, 0, 0},       // no cooldown
        {"4.5;60", false, 0, 0, 0},        // no size
        {"4.5,1.2;", false, 0, 0, 0},      // empty cooldown
        {"4.5,1.2;60.5", false, 0, 0, 0},  // cooldown in whole seconds
        {"4.5,1.2;60;5", false, 0, 0, 0},  // a third part
        {"4.5,1.2,3;60", false, 0, 0, 0},  // a third number
        {"a,1.2;60", false, 0, 0, 0},
        {"4.5,,1.2;60", false, 0, 0, 0},
        {"4.5,inf;60", false, 0, 0, 0},
        {"", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No accepted case has a cooldown of 9, so this start value shows whether a parse wrote to
        // the output.
        DRUpgrade::ToolEffect e{9, 9, 9};
        ASSERT_EQ(DRUpgrade::ParseToolEffect(c.text, e), c.reads);
        if (!c.reads) {
            EXPECT_EQ(e.Cooldown, 9) << "a failed parse leaves the output alone";
            continue;
        }
        EXPECT_FLOAT_EQ(e.Duration, c.duration);
        EXPECT_FLOAT_EQ(e.Size, c.size);
        EXPECT_EQ(e.Cooldown, c.cooldown);
    }
}

TEST(UpgradeRow, EachCategoryReadsOnlyItsOwnForm) {
    struct Case {
        Cat category;
        const char* effect;
        // Tells whether the text fits the form of this very category, not whether it could be read
        // in some other form.
        bool reads;
    };
    const Case cases[] = {
        {Cat::Hurt, "0.25", true},       {Cat::Hurt, "1,2", false},
        {Cat::Hurt, "", false},          {Cat::NetRange, "1.5", true},
        {Cat::LowerCost, "0.075", true}, {Cat::CriticalProbability, "x", false},
        {Cat::Bounds, "2", true},        {Cat::Bounds, "1.5", false},
        {Cat::Bounds, "2,1;3", false},   {Cat::Electrified, "3.0,1.0;90", true},
        {Cat::Laser, "2.0", false},      {Cat::PolluteWeak, "5,1;100", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("category {0} '{1}'", static_cast<int>(c.category), c.effect));
        DRUpgrade row;
        row.Category = c.category;
        row.Effect = c.effect;
        EXPECT_EQ(row.EffectReads(), c.reads);
        float e = 0;
        int n = 0;
        DRUpgrade::ToolEffect t;
        const Form form = DRUpgrade::FormatOf(c.category);
        // At most one of the three readers may succeed for a row. Bounds with "2" shows why the
        // form is part of the condition: the text would also read as a plain number, yet
        // TryGetValue has to refuse it because Bounds holds a count.
        EXPECT_EQ(row.TryGetValue(e), c.reads && form == Form::Number);
        EXPECT_EQ(row.TryGetCount(n), c.reads && form == Form::Count);
        EXPECT_EQ(row.TryGetToolEffect(t), c.reads && form == Form::Tool);
    }
    // The loop compares only the return values; this row also checks the number that is handed
    // out.
    DRUpgrade bounds;
    bounds.Category = Cat::Bounds;
    bounds.Effect = "3";
    int n = 0;
    ASSERT_TRUE(bounds.TryGetCount(n));
    EXPECT_EQ(n, 3);
}

TEST(UpgradeEffect, FactorsAreCutBeforeTheyApply) {
    struct Case {
        const char* what;
        BigInteger got;
        // Kept as text because an expected amount may exceed 64 bits, as 80000000000000000000
        // does.
        const char* expected;
    };
    // Damage works in tenths: a power of 7 with 0.5 gives 7 x 15 / 10 = 10.5, cut to 10, and 0.05
    // gives 10.5 tenths, cut to 10, so nothing is gained. A price cut of 0.075 counts as 7 %,
    // which leaves 930 of 1000 and not 925.
    const Case cases[] = {
        // (0.25 + 1) x 10 = 12.5 is cut to 12: +20 %, not +25 %.
        {"hurt 0.25", UpgradeEffect::HurtDamage(BigInteger(1000), 0.25f), "1200"},
        {"hurt 0.1", UpgradeEffect::HurtDamage(BigInteger(1000), 0.1f), "1100"},
        {"hurt 0.3", UpgradeEffect::HurtDamage(BigInteger(1000), 0.3f), "1300"},
        {"hurt 0.05", UpgradeEffect::HurtDamage(BigInteger(1000), 0.05f), "1000"},
        {"hurt on a small power", UpgradeEffect::HurtDamage(BigInteger(7), 0.5f), "10"},
        {"lower cost 0.075", UpgradeEffect::LowerCostPrice(BigInteger(1000), 0.075f), "930"},
        {"lower cost 0.2", UpgradeEffect::LowerCostPrice(BigInteger("100000000000000000000"), 0.2f),
         "80000000000000000000"},
        {"sale 0.5", UpgradeEffect::SalePrice(BigInteger(1000), 0.5f, 0.0f), "500"},
        {"sale 0.5 + 0.2", UpgradeEffect::SalePrice(BigInteger(1000), 0.5f, 0.2f), "600"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, BigInteger(c.expected)) << c.what << ": " << c.got.ToString();
    EXPECT_FLOAT_EQ(UpgradeEffect::EarningFactor(0.3f), 1.3f);
    // The bonus multiplies the base ratio instead of being added to it: 0.5 x (1 + 0.2) = 0.6, not
    // 0.7.
    EXPECT_FLOAT_EQ(UpgradeEffect::SaleRatio(0.5f, 0.2f), 0.6f);
    // -1.25 x 10 = -12.5 is cut toward zero to -12; rounding down would give -13.
    EXPECT_EQ(UpgradeEffect::TruncScaled(-1.25f, 10.0f), -12);
    // Converting a float outside the int range is undefined in C++, so the product has to be
    // limited before the cast.
    EXPECT_EQ(UpgradeEffect::TruncScaled(1e30f, 100.0f), INT_MAX) << "held to the int range";
    EXPECT_EQ(UpgradeEffect::TruncScaled(-1e30f, 100.0f), INT_MIN);
}

}  // namespace
}  // namespace tw::game
