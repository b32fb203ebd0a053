/*
 * Checks how autoplay picks a board move and an upgrade, and how the play report writes its CSV
 * lines and helper values. The tests pass hand-made values straight to the functions without
 * starting a game. Taken together, the board cases fix an order of preference: fill an empty fire
 * slot, swap in a stronger cannon, then merge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/AutoPlayDecisions.h"
#include "app/PlayReport.h"

using namespace tw::app;
using namespace tw::app::autoplay;
using tw::game::BigInteger;
using Kind = BoardMove::Kind;

TEST(AutoPlayBoard, ChoosesTheMoveThatHelpsMost) {
    struct Case {
        const char* name;
        // A view lists board levels, fire slot levels and the top level; 0 is an empty slot and -1
        // a locked one. In a move, each flag before an index is true for a fire slot and false for
        // the board.
        BoardView view;
        std::optional<BoardMove> want;
    } cases[] = {
        {"an empty fire slot takes the best board cannon before any merge",
         {{3, 1, 3, 1, 0}, {0, 5, -1, 5, -1}, 10},
         BoardMove{Kind::Place, false, 0, true, 0}},
        {"a stronger board cannon swaps with the weakest firing one",
         {{2, 6, 2, 0, 0}, {-1, 5, -1, 3, -1}, 10},
         BoardMove{Kind::Swap, false, 1, true, 3}},
        {"lowest board pair merges first, into the lower board index",
         {{3, 1, 3, 1, 0}, {-1, 5, -1, 5, -1}, 10},
         BoardMove{Kind::Merge, false, 3, false, 1}},
        {"a board cannon joins its twin in a fire slot",
         {{0, 4, 0, 0, 0}, {-1, 4, -1, 6, -1}, 10},
         BoardMove{Kind::Merge, false, 1, true, 1}},
        {"two firing twins merge only when the board is full",
         {{0, 0, 0}, {-1, 2, -1, 2, -1}, 10},
         std::nullopt},
        {"with the board full two firing twins merge",
         {{1, 2, -1}, {-1, 7, -1, 7, -1}, 10},
         BoardMove{Kind::Merge, true, 3, true, 1}},
        {"cannons at the top level never merge",
         {{10, 10, 0}, {-1, 10, -1, 10, -1}, 10},
         std::nullopt},
        {"locked slots hold nothing; weaker board cannons stay",
         {{1, 0, -1, -1}, {-1, 5, -1, 3, -1}, 10},
         std::nullopt},
        {"an empty board has nothing to do", {{0, 0, 0}, {-1, 0, -1, 0, -1}, 10}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ChooseBoardMove(c.view);
        // Stops the test before the optionals are read, so a missing move is never dereferenced.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(*got, *c.want) << c.name;
        }
    }
    // Index 1 is locked, so the first free slot is 2; -1 means there is none.
    EXPECT_EQ(FreeBoardSlot({{3, -1, 0, 0}, {}, 10}), 2);
    EXPECT_EQ(FreeBoardSlot({{3, -1, 2}, {}, 10}), -1);
}

TEST(AutoPlayUpgrades, CheapestUsefulAffordableFirstCoinsBeforeDiamonds) {
    // After the two ids come the price in coins, the price in diamonds and whether the upgrade is
    // of use. A price of 0 means it is not sold in that currency.
    const std::vector<UpgradeOption> options = {
        {1, 1, BigInteger(500), 0, true},   // damage
        {2, 1, BigInteger(300), 0, true},   // small-fish earnings: cheapest useful
        {8, 2, BigInteger(100), 5, false},  // sale price: cheaper, but of no use
        {5, 2, BigInteger(400), 20, true},  // net chance: coins or diamonds
        {12, 3, BigInteger(0), 20, true},   // electric net: diamonds only
    };
    EXPECT_EQ(ChooseUpgrade(options, BigInteger(1000), 0), (UpgradeChoice{2, 1, Currency::Coins}));
    EXPECT_EQ(ChooseUpgrade(options, BigInteger(450), 0), (UpgradeChoice{2, 1, Currency::Coins}));
    // Without the coins, diamonds buy the tool before the skill of the same price.
    EXPECT_EQ(ChooseUpgrade(options, BigInteger(299), 25), (UpgradeChoice{12, 3, Currency::Diamonds}));
    // The reserve is kept.
    EXPECT_FALSE(ChooseUpgrade(options, BigInteger(299), 25, 10).has_value());
    // Spending 20 of 25 diamonds would leave 5, below the reserve of 10.
    EXPECT_FALSE(ChooseUpgrade(options, BigInteger(0), 0).has_value());
    ASSERT_TRUE(CheapestCoinUpgrade(options).has_value());
    // The option at 100 coins is passed over as useless, which leaves 300.
    EXPECT_EQ(*CheapestCoinUpgrade(options), BigInteger(300));
    EXPECT_FALSE(CheapestCoinUpgrade({{12, 3, BigInteger(0), 20, true}}).has_value());
}

TEST(AutoPlayReport, CsvColumnsAndValues) {
    const std::string header = ProgressHeader();
    std::vector<std::string> columns;
    std::stringstream hs(header);
    for (std::string c; std::getline(hs, c, ',');) columns.push_back(c);
    // Seven fixed columns, fourteen upgrade levels and the income. The levels therefore sit at
    // indexes 7 to 20, which is why "hurt" and "weak" are checked there.
    ASSERT_EQ(columns.size(), 7u + 14u + 1u) << header;
    EXPECT_EQ(columns[0], "seconds");
    EXPECT_EQ(columns[1], "level_code");
    EXPECT_EQ(columns[2], "coins");
    EXPECT_EQ(columns[3], "log10_coins");
    EXPECT_EQ(columns[7], "hurt");
    EXPECT_EQ(columns[20], "weak");
    EXPECT_EQ(columns.back(), "income_per_min");

    ProgressRow row;
    row.seconds = 70;
    row.levelCode = 203;
    row.coins = BigInteger("123456789012345678901234567890");
    row.diamonds = 12;
    row.bestCannon = 9;
    row.kills = 4321;
    row.upgradeLevels.assign(14, 0);
    // The first and last levels differ from 0, so a shifted or cut-off level list shows up in the
    // line.
    row.upgradeLevels[0] = 3;
    row.upgradeLevels[13] = 1;
    row.incomePerMinute = BigInteger(600);
    EXPECT_EQ(ProgressLine(row),
              "70.0,203,123456789012345678901234567890,29.092,12,9,4321,3,0,0,0,0,0,0,0,0,0,0,0,0,1,600");
}

TEST(AutoPlayReport, Helpers) {
    EXPECT_DOUBLE_EQ(Log10(BigInteger(0)), 0.0);
    EXPECT_NEAR(Log10(BigInteger(1000)), 3.0, 1e-12);
    // 25 followed by 40 zeros is too large for the built-in integers, and its logarithm is 40 +
    // log10(25).
    EXPECT_NEAR(Log10(BigInteger("25" + std::string(40, '0'))), 40 + std::log10(25.0), 1e-9);
    // The hundreds become the whole part and the remainder counts as tenths: 1205 gives 12 + 0.5.
    EXPECT_DOUBLE_EQ(LevelAxis(103), 1.3);
    EXPECT_DOUBLE_EQ(LevelAxis(1205), 12.5);
    EXPECT_EQ(Clock(0), "0:00");
    // 754 seconds are 12 minutes and 34 seconds; the fraction is dropped, not rounded up.
    EXPECT_EQ(Clock(754.9), "12:34");
}
