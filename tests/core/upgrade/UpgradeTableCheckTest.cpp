// The shipped upgrade table against the table's rules, and copies of it broken in one place each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/AssetRoots.h"
#include "UpgradeTestUtil.h"
#include "core/DataCheck.h"
#include "engine/Assets.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;
using Cat = DRUpgrade::UpCategory;

// Runs the data checker over the shipped upgrade table and expects no complaint, walks the same
// table through the game's lookups, and then breaks scratch copies in one place at a time. For
// each break, Reset makes a fresh copy and reads it into m_Lines, the case edits those lines and
// saves them, and CheckDataTables reads the result back from disk. The case returns the start of
// the report it expects, line number included. The cases name shipped row ids and levels, so
// renumbering the shipped table means changing them too.
const fs::path kShipped = tw::test::kShippedAssets;
// Serves both as the path below an asset root and as the start of each expected report, so it has
// to match the path as the checker prints it.
const std::string kFile = "Game/DataTables/Upgrade.txt";

// The last line gets its newline too, which lets the same helper write a whole table file and lay
// out problem lists in failure messages.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Keeps the reports on the upgrade table only. With position 0, rfind tests just the start of the
// string, and the colon makes the whole file name match.
std::vector<std::string> UpgradeProblems(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (auto& p : all)
        if (p.rfind(kFile + ":", 0) == 0) out.push_back(p);
    return out;
}

std::string ReadShipped() {
    std::ifstream in(kShipped / kFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(UpgradeTableCheck, ShippedTableKeepsTheRules) {
    // CheckDataTables takes no path, so the root is set first and the object is kept alive while
    // the check runs.
    tw::test::ScopedAssetRoots roots({kShipped.string()});
    auto problems = UpgradeProblems(CheckDataTables());
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

class ShippedUpgrades : public test::UpgradeTable {};

// The rules seen through the game's own lookups: both kinds of row lookup agree, the top is
// reachable level by level, and every row's effect reads in its category's form.
TEST_F(ShippedUpgrades, LookupsFindEveryLevel) {
    const auto& table = Load(ReadShipped());
    for (int c = DRUpgrade::FirstCategory; c <= DRUpgrade::LastCategory; ++c) {
        const auto category = static_cast<Cat>(c);
        SCOPED_TRACE(DRUpgrade::SaveKey(category));
        const int max = DRUpgrade::GetMaxLevel(table, category);
        EXPECT_GE(max, 2) << "every category has something to buy";
        // Levels count from 1; level 0 means nothing bought and has no row.
        for (int level = 1; level <= max; ++level) {
            const DRUpgrade* any = DRUpgrade::GetRow(table, category, level);
            ASSERT_NE(any, nullptr) << "level " << level;
            // Compares addresses, not contents: both lookups must land on the same row. A row for
            // this level in a wrong section, standing earlier in the table, would be found by the
            // first lookup and skipped by the second.
            EXPECT_EQ(DRUpgrade::GetRow(table, DRUpgrade::SectionOf(category), category, level), any);
            EXPECT_TRUE(any->EffectReads()) << "level " << level << ": '" << any->Effect << "'";
        }
        EXPECT_EQ(DRUpgrade::GetNextRow(table, category, max), nullptr);
        std::optional<std::string> req;
        const int unlock = DRUpgrade::GetRow(table, category, 1)->UnlockChapter;
        // Covers both kinds of category. A base category defaults to level 0 and stays there; a
        // skill or tool defaults to 1 and is held at 0 just below its unlock, for example at 202
        // when level 1 opens at 203.
        const int locked =
            DRUpgrade::GetEffectiveLevel(table, category, DRUpgrade::DefaultLevel(category), unlock - 1, req);
        EXPECT_EQ(locked, 0) << "a new player has neither base levels nor unlocked skills";
    }
    EXPECT_TRUE(log.Errors().empty());
}

// A copy of the shipped tables under a temporary root, edited row by row.
class BrokenUpgrades : public ::testing::Test {
protected:
    // Both the folder and m_Lines are emptied, as otherwise the previous case's edit would carry
    // over. The Game folder is created first because the recursive copy creates only the last
    // folder of its target path.
    void Reset() {
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "Game");
        fs::copy(kShipped / "Game" / "DataTables", m_Root / "Game" / "DataTables", fs::copy_options::recursive);
        m_Lines.clear();
        std::ifstream in(m_Root / kFile);
        for (std::string l; std::getline(in, l);) m_Lines.push_back(l);
    }

public:
    // Binary mode keeps the newlines as Join wrote them, and the temporary stream closes at the
    // end of the statement, so the file is complete before the checker opens it. It is public,
    // like the edits below, because the case lambdas reach it through a BrokenUpgrades reference,
    // which protected access from the derived test class does not allow.
    void Save() { std::ofstream(m_Root / kFile, std::ios::binary) << Join(m_Lines); }

    // Applies fn to the fields of the row with this id; returns its 1-based line. An emptied
    // field list removes the row.
    int Edit(int id, const std::function<void(std::vector<std::string>&)>& fn) {
        for (std::size_t i = 0; i < m_Lines.size(); ++i) {
            // Blank and comment lines are passed over but still counted by i, so the returned
            // number matches the line in the file.
            if (m_Lines[i].empty() || m_Lines[i][0] == '#') continue;
            std::vector<std::string> f;
            std::stringstream ss(m_Lines[i]);
            for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
            // Field 1 is the id, as field 0 is the label column. The first row with the id is
            // edited and the search ends there.
            if (f.size() < 2 || f[1] != std::to_string(id)) continue;
            fn(f);
            if (f.empty()) {
                // Later lines move up by one, so the number returned after a removal belongs to
                // whatever followed the row. Cases that remove rows therefore ask LastLineOf
                // afterwards.
                m_Lines.erase(m_Lines.begin() + static_cast<long>(i));
            } else {
                std::string joined;
                for (std::size_t k = 0; k < f.size(); ++k) joined += (k ? "\t" : "") + f[k];
                m_Lines[i] = joined;
            }
            Save();
            return static_cast<int>(i) + 1;
        }
        // The failure does not stop the test; the returned 0 is no valid line, so the expected
        // report cannot match either.
        ADD_FAILURE() << "no upgrade row " << id;
        return 0;
    }
    // Columns count from 0 as in the checker's messages, and the row must already have the column,
    // since the index is not checked.
    int SetColumn(int id, std::size_t column, const std::string& value) {
        return Edit(id, [&](auto& f) { f[column] = value; });
    }
    int Append(const std::string& line) {
        m_Lines.push_back(line);
        Save();
        return static_cast<int>(m_Lines.size());
    }
    // The line of the last row of a category (where a gap in it is reported).
    int LastLineOf(int category) const {
        // Stays 0 when the category has no row. Call it after the edit, because a removal shifts
        // the lines below it.
        int last = 0;
        for (std::size_t i = 0; i < m_Lines.size(); ++i) {
            std::vector<std::string> f;
            std::stringstream ss(m_Lines[i]);
            for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
            if (f.size() > 3 && m_Lines[i][0] != '#' && f[3] == std::to_string(category))
                last = static_cast<int>(i) + 1;
        }
        return last;
    }
    static std::string At(int line, const std::string& what) {
        return kFile + ":" + std::to_string(line) + ": " + what;
    }

    // Mirrors the file on disk: index i is line i + 1, and changes reach the checker only through
    // Save.
    std::vector<std::string> m_Lines;

protected:
    tw::test::ScratchAssets m_Assets;
    // Refers into m_Assets, which must stay declared before it because members are initialised in
    // declaration order.
    const fs::path& m_Root = m_Assets.root();
};

TEST_F(BrokenUpgrades, EachBreakIsReportedWithFileAndLine) {
    // Shipped ids: Hurt 1-40, small fish 41-80, NetProbability 161-170, NetRange 171-180,
    // LowerCost 181-190, Bounds 221-230, Electrified 231-240, Laser 241-250.
    struct Case {
        const char* what;
        // Performs the edit as well, so it must run before the check and only once per Reset.
        std::function<std::string(BrokenUpgrades&)> breakIt;  // returns the expected problem
    };
    const Case cases[] = {
        {"skill row in the base section",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(163, 2, "1"), "column 2: Section 1 is not the section of category 5 (2)");
         }},
        {"unknown category",
         [](BrokenUpgrades& b) { return At(b.SetColumn(163, 3, "15"), "column 3: Category 15 is not 1..14"); }},
        {"level 0 row", [](BrokenUpgrades& b) { return At(b.SetColumn(1, 4, "0"), "column 4: Level 0 is below 1"); }},
        {"two rows for one level",
         [](BrokenUpgrades& b) {
             // The empty edit changes nothing and is used only to learn the line of row 172, which
             // holds level 2 of category 6. Row 173 is then turned into a second level 2.
             int first = b.Edit(172, [](auto&) {});
             int second = b.SetColumn(173, 4, "2");
             return At(second, "category 6 level 2 is already on line " + std::to_string(first));
         }},
        {"level gap",
         [](BrokenUpgrades& b) {
             // Removes level 5 of 10. The levels above it remain, so the top is still 10 and the
             // hole shows.
             b.Edit(175, [](auto& f) { f.clear(); });
             return At(b.LastLineOf(6), "category 6 has no row for level 5 (levels run 1..10)");
         }},
        {"skill without its free level-1 row",
         [](BrokenUpgrades& b) {
             b.Edit(221, [](auto& f) { f.clear(); });
             return At(b.LastLineOf(11), "category 11 has no row for level 1 (levels run 1..10)");
         }},
        {"category without rows",
         [](BrokenUpgrades& b) {
             for (int id = 241; id <= 250; ++id) b.Edit(id, [](auto& f) { f.clear(); });
             return At(1, "no rows for upgrade category 13");
         }},
        {"tool effect without cooldown",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(233, 8, "3.6,1.2"), "column 8: Effect '3.6,1.2' is not duration,size;cooldown");
         }},
        {"tool effect with a third number",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(233, 8, "3.6,1.2,2;80"),
                       "column 8: Effect '3.6,1.2,2;80' is not duration,size;cooldown");
         }},
        {"tool cooldown not whole",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(244, 8, "2.6,1.3;102.5"),
                       "column 8: Effect '2.6,1.3;102.5' is not duration,size;cooldown");
         }},
        {"tool of no size",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(244, 8, "2.6,0;102"),
                       "column 8: Effect '2.6,0;102': duration and size must be above 0");
         }},
        {"rebounds not whole",
         [](BrokenUpgrades& b) {
             // 1.5 would pass as a plain number; it fails because Bounds takes the count form.
             return At(b.SetColumn(223, 8, "1.5"), "column 8: Effect '1.5' is not a whole number");
         }},
        {"fraction not a number",
         [](BrokenUpgrades& b) { return At(b.SetColumn(165, 8, "85%"), "column 8: Effect '85%' is not a number"); }},
        {"negative fraction",
         [](BrokenUpgrades& b) { return At(b.SetColumn(165, 8, "-0.1"), "column 8: Effect -0.1 is negative"); }},
        {"net of no size",
         [](BrokenUpgrades& b) { return At(b.SetColumn(171, 8, "0"), "column 8: a factor of 0 leaves nothing"); }},
        {"free cannons",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(190, 8, "1.0"), "column 8: LowerCost 1.0 takes off the whole price");
         }},
        {"critical above certain",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(220, 8, "1.2"), "column 8: critical probability 1.2 is above 1");
         }},
        // (0.15 + 1) x 10 is cut to 11, as level 1's 0.1: the player pays for nothing.
        {"damage level that adds nothing",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(2, 8, "0.15"),
                       "column 8: category 1 level 2 effect 0.15 adds nothing over level 1: the factor cut to tenths "
                       "is 11 against 11");
         }},
        {"first earning level that adds nothing",
         [](BrokenUpgrades& b) {
             // Level 0 has no row, so level 1 is measured against the bare factor 1: (0.05 + 1) x
             // 10 = 10.5 is cut to 10, the same as 1 x 10.
             return At(b.SetColumn(41, 8, "0.05"),
                       "column 8: category 2 level 1 effect 0.05 adds nothing over level 0: the factor cut to tenths "
                       "is 10 against 10");
         }},
        {"unlock after the last chapter",
         [](BrokenUpgrades& b) {
             return At(b.SetColumn(170, 5, "9901"), "UnlockChapter 99-1 is after the last chapter");
         }},
        {"appended row that does not parse",
         [](BrokenUpgrades& b) {
             return At(b.Append("Bad\t999\t2\t5\t11\t1203\t10\tlots\t1.7"), "column 7: 'lots' is not a big integer");
         }},
    };
    // Each report, whichever table it concerns, must read as path, line number and text. The dot
    // does not match a newline, so a report must also stay on one line.
    const std::regex located(R"(^Game/[A-Za-z/_]+\.txt:\d+: .+)");
    for (const Case& c : cases) {
        Reset();
        std::string expected = c.breakIt(*this);
        auto problems = CheckDataTables();
        bool found = false;
        // Matching the start of any report is enough, since one break may cause several: moving
        // row 173 to level 2 also leaves level 3 without a row.
        for (auto& p : problems) found = found || p.rfind(expected, 0) == 0;
        EXPECT_TRUE(found) << c.what << ": expected '" << expected << "' in\n" << Join(problems);
        for (auto& p : problems) EXPECT_TRUE(std::regex_match(p, located)) << c.what << ": " << p;
    }
}

}  // namespace
}  // namespace tw::game
