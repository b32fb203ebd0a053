// Row lookups, the top level, next prices and the effective (unlock-gated) level of skills and tools.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UpgradeTestUtil.h"
#include "core/PersistentDataComponent.h"
#include "engine/Prefs.h"

namespace tw::game {
namespace {

using Cat = DRUpgrade::UpCategory;
using Sec = DRUpgrade::SectionType;
using test::UpgradeLine;

// Every skill and tool unlocks at its own level code, so a lookup wired to the wrong category shows.
std::string SmallTable() {
    std::string t = "#\tId\tSection\tCategory\tLevel\tUnlockChapter\tDiamondCost\tCost\tEffect\n";
    t += UpgradeLine(1, 1, 1, 1, 102, 0, "232", "0.1");
    t += UpgradeLine(2, 1, 1, 2, 201, 0, "1200", "0.2");
    t += UpgradeLine(3, 1, 1, 3, 204, 0, "4330", "0.3");
    t += UpgradeLine(10, 2, 5, 1, 203, 0, "0", "0.25");
    t += UpgradeLine(11, 2, 5, 2, 205, 20, "21100", "0.40");
    t += UpgradeLine(12, 2, 5, 3, 401, 35, "228000", "0.55");
    t += UpgradeLine(20, 2, 6, 1, 304, 0, "0", "1.0");
    t += UpgradeLine(30, 2, 7, 1, 502, 0, "0", "0.02");
    t += UpgradeLine(40, 2, 8, 1, 604, 0, "0", "0.05");
    t += UpgradeLine(50, 2, 9, 1, 903, 0, "0", "1.0");
    t += UpgradeLine(60, 2, 10, 1, 804, 0, "0", "0.05");
    t += UpgradeLine(70, 2, 11, 1, 1003, 0, "0", "1");
    t += UpgradeLine(80, 3, 12, 1, 1000, 0, "0", "3.0,1.0;90");
    t += UpgradeLine(81, 3, 12, 2, 1201, 20, "0", "3.3,1.1;85");
    t += UpgradeLine(90, 3, 13, 1, 1105, 0, "0", "2.0,1.0;120");
    t += UpgradeLine(100, 3, 14, 1, 703, 0, "0", "5.0,1.0;100");
    return t;
}

class UpgradeLookup : public test::UpgradeTable {
protected:
    void SetUp() override {
        UpgradeTable::SetUp();
        Load(SmallTable());
    }
};

// Tests that bring their own table.
class OwnTable : public test::UpgradeTable {};

using Lookup = int (*)(int, int, std::optional<std::string>&);

TEST_F(UpgradeLookup, EachLookupGatesItsOwnCategoryOnTheLevelOneUnlock) {
    struct Case {
        const char* name;
        Lookup lookup;
        int unlock;
        const char* shown;
    };
    const Case cases[] = {
        {"NetProbability", &DRUpgrade::GetNetProbabilityLevel, 203, "2-3"},
        {"NetRange", &DRUpgrade::GetNetRangeLevel, 304, "3-4"},
        {"LowerCost", &DRUpgrade::GetLowerCostLevel, 502, "5-2"},
        {"HigherPrice", &DRUpgrade::GetHigherPriceLevel, 604, "6-4"},
        {"FireVelocity", &DRUpgrade::GetFireVelocityLevel, 903, "9-3"},
        {"CriticalProbability", &DRUpgrade::GetCriticalProbLevel, 804, "8-4"},
        {"Bounds", &DRUpgrade::GetBoundsProbLevel, 1003, "10-3"},
        {"Electrified", &DRUpgrade::GetElectrifiedLevel, 1000, "10-0"},
        {"Laser", &DRUpgrade::GetLaserLevel, 1105, "11-5"},
        {"PolluteWeak", &DRUpgrade::GetWeakLevel, 703, "7-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> req;
        // One below the unlock: locked, and the screen still gets the level to show.
        EXPECT_EQ(c.lookup(1, c.unlock - 1, req), 0);
        EXPECT_EQ(req, std::optional<std::string>(c.shown));
        req.reset();
        EXPECT_EQ(c.lookup(1, c.unlock, req), 1);
        EXPECT_EQ(req, std::optional<std::string>(c.shown));
        req = "stale";
        EXPECT_EQ(c.lookup(4, 101, req), 4) << "an upgraded category is never locked again";
        EXPECT_FALSE(req.has_value());
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Through the save store: the lookups read the keys its own setters write, and the player's level.
TEST_F(UpgradeLookup, StoreLookupsReadTheSavedLevelAndTheCurrentLevel) {
    using StoreLookup = int (*)(PersistentDataComponent&, std::optional<std::string>&);
    using Setter = void (PersistentDataComponent::*)(int);
    struct Case {
        const char* name;
        StoreLookup lookup;
        Setter set;
        int level;  // the player's level at which the level-1 unlock is reached
        int sub;
    };
    const Case cases[] = {
        {"NetProbability", &DRUpgrade::GetNetProbabilityLevel, &PersistentDataComponent::SetNetProbabilityLevel, 2, 3},
        {"NetRange", &DRUpgrade::GetNetRangeLevel, &PersistentDataComponent::SetNetRangeLevel, 3, 4},
        {"LowerCost", &DRUpgrade::GetLowerCostLevel, &PersistentDataComponent::SetLowerCostLevel, 5, 2},
        {"HigherPrice", &DRUpgrade::GetHigherPriceLevel, &PersistentDataComponent::SetHigherPriceLevel, 6, 4},
        {"FireVelocity", &DRUpgrade::GetFireVelocityLevel, &PersistentDataComponent::SetFireVelocityLevel, 9, 3},
        {"CriticalProbability", &DRUpgrade::GetCriticalProbLevel, &PersistentDataComponent::SetCriticalProbabilityLevel,
         8, 4},
        {"Bounds", &DRUpgrade::GetBoundsProbLevel, &PersistentDataComponent::SetBoundsLevel, 10, 3},
        {"Electrified", &DRUpgrade::GetElectrifiedLevel, &PersistentDataComponent::SetElectrifiedLevel, 10, 0},
        {"Laser", &DRUpgrade::GetLaserLevel, &PersistentDataComponent::SetLaserLevel, 11, 5},
        {"PolluteWeak", &DRUpgrade::GetWeakLevel, &PersistentDataComponent::SetPolluteWeakLevel, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Storage storage;  // never opened: the store lives in memory
        PersistentDataComponent data(storage.Prefs());
        std::optional<std::string> req;
        // A new player: saved level 1 by default, level 1-1.
        EXPECT_EQ(c.lookup(data, req), 0);
        EXPECT_TRUE(req.has_value());
        data.SetCurrentLevel(c.level, c.sub);
        EXPECT_EQ(DRUpgrade::PlayerLevelCode(data), c.level * 100 + c.sub);
        EXPECT_EQ(c.lookup(data, req), 1);
        (data.*c.set)(3);
        EXPECT_EQ(c.lookup(data, req), 3);
        EXPECT_FALSE(req.has_value());
    }
}

TEST_F(UpgradeLookup, EffectiveLevelCases) {
    struct Case {
        Cat category;
        int saved;
        int levelCode;
        int expected;
        std::optional<std::string> req;
    };
    const Case cases[] = {
        {Cat::NetProbability, 1, 202, 0, "2-3"},
        {Cat::NetProbability, 1, 203, 1, "2-3"},
        {Cat::NetProbability, 1, 1501, 1, "2-3"},
        {Cat::NetProbability, 3, 101, 3, std::nullopt},  // upgraded: no row is read
        {Cat::NetProbability, 0, 999, 0, std::nullopt},  // a saved 0 stays absent
        {Cat::Electrified, 2, 101, 2, std::nullopt},
        {Cat::Hurt, 0, 101, 0, std::nullopt},  // base categories have no unlock gate
        {Cat::Hurt, 1, 101, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("category {0} saved {1} at {2}", static_cast<int>(c.category), c.saved, c.levelCode));
        std::optional<std::string> req;
        EXPECT_EQ(DRUpgrade::GetEffectiveLevel(c.category, c.saved, c.levelCode, req), c.expected);
        EXPECT_EQ(req, c.req);
    }
}

TEST_F(OwnTable, UpgradedLevelsReadNoRowAndAMissingLevelOneRowReadsLocked) {
    // Bounds has rows only from level 2; its level-1 row in the wrong section does not count.
    std::string t = UpgradeLine(1, 1, 11, 1, 101, 0, "0", "1") + UpgradeLine(2, 2, 11, 2, 101, 0, "5", "2");
    const auto& table = Load(t);
    std::optional<std::string> req;
    EXPECT_EQ(DRUpgrade::GetBoundsProbLevel(3, 101, req), 3);
    EXPECT_TRUE(log.Errors().empty());
    req = "stale";
    EXPECT_EQ(DRUpgrade::GetBoundsProbLevel(1, 9999, req), 0);
    EXPECT_FALSE(req.has_value());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Upgrade row is missing: category 11 level 1.");
    // The section-free lookup and the top level do see that row.
    EXPECT_NE(DRUpgrade::GetRow(table, Cat::Bounds, 1), nullptr);
    EXPECT_EQ(DRUpgrade::GetRow(table, Sec::SkillSection, Cat::Bounds, 1), nullptr);
    EXPECT_EQ(DRUpgrade::GetMaxLevel(Cat::Bounds), 2);
}

TEST_F(UpgradeLookup, WithoutATableLookupsFailSafe) {
    DataTableExtension::Bind(nullptr);
    std::optional<std::string> req;
    EXPECT_EQ(DRUpgrade::GetLaserLevel(3, 101, req), 3) << "no row is needed";
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(DRUpgrade::GetLaserLevel(1, 9999, req), 0);
    EXPECT_EQ(DRUpgrade::GetRow(Cat::Hurt, 1), nullptr);
    EXPECT_EQ(DRUpgrade::GetMaxLevel(Cat::Hurt), 0);
    EXPECT_TRUE(DRUpgrade::IsMaxLevel(Cat::Hurt, 0)) << "nothing is offered for sale";
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors()[0], "The upgrade table is not loaded.");
}

TEST_F(UpgradeLookup, MaxLevelNextPriceAndUnlock) {
    struct Case {
        Cat category;
        int saved;
        int max;
        int nextId;  // 0: at the top, nothing more to buy
        const char* coins;
        int diamonds;
    };
    const Case cases[] = {
        {Cat::Hurt, 0, 3, 1, "232", 0},  // level 0 has no row; level 1 is the first purchase
        {Cat::Hurt, 2, 3, 3, "4330", 0},
        {Cat::Hurt, 3, 3, 0, "", 0},
        {Cat::NetProbability, 1, 3, 11, "21100", 20},  // the free level-1 row is never a price
        {Cat::NetProbability, 3, 3, 0, "", 0},
        {Cat::Electrified, 1, 2, 81, "0", 20},
        {Cat::Laser, 1, 1, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("category {0} saved {1}", static_cast<int>(c.category), c.saved));
        EXPECT_EQ(DRUpgrade::GetMaxLevel(c.category), c.max);
        EXPECT_EQ(DRUpgrade::IsMaxLevel(c.category, c.saved), c.nextId == 0);
        const DRUpgrade* next = DRUpgrade::GetNextRow(c.category, c.saved);
        if (c.nextId == 0) {
            EXPECT_EQ(next, nullptr);
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->Id(), c.nextId);
        EXPECT_EQ(next->Level, c.saved + 1);
        EXPECT_EQ(next->Cost, BigInteger(c.coins));
        EXPECT_EQ(next->DiamondCost, c.diamonds);
    }
    EXPECT_TRUE(log.Errors().empty());

    // Base rows open one level at a time, each at its own level code.
    const DRUpgrade* hurt2 = DRUpgrade::GetRow(Sec::BaseSection, Cat::Hurt, 2);
    ASSERT_NE(hurt2, nullptr);
    EXPECT_FALSE(hurt2->IsUnlockedAt(105));
    EXPECT_TRUE(hurt2->IsUnlockedAt(201));
    EXPECT_TRUE(hurt2->IsUnlockedAt(202));
}

TEST_F(OwnTable, RowsAreTheFirstMatchInTableOrder) {
    // Two rows claim Hurt level 1; the second, in the wrong section, is skipped by the filtered lookup.
    const auto& table = Load(UpgradeLine(7, 2, 1, 1, 101, 0, "1", "0.5") + UpgradeLine(3, 1, 1, 1, 101, 0, "2", "0.1") +
                             UpgradeLine(4, 1, 1, 2, 101, 0, "3", "0.2"));
    EXPECT_EQ(DRUpgrade::GetRow(table, Cat::Hurt, 1)->Id(), 7);
    EXPECT_EQ(DRUpgrade::GetRow(table, Sec::BaseSection, Cat::Hurt, 1)->Id(), 3);
    EXPECT_EQ(DRUpgrade::GetRow(table, Cat::Hurt, 3), nullptr);
    EXPECT_EQ(DRUpgrade::GetRow(table, Cat::SmallFishEarning, 1), nullptr);
}

TEST_F(OwnTable, AGapBelowTheTopIsADataError) {
    Load(UpgradeLine(1, 1, 2, 1, 101, 0, "10", "0.1") + UpgradeLine(3, 1, 2, 3, 101, 0, "30", "0.3"));
    EXPECT_EQ(DRUpgrade::GetNextRow(Cat::SmallFishEarning, 1), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Upgrade row is missing: category 2 level 2.");
}

}  // namespace
}  // namespace tw::game
