// The data check on the shipped tables, and on copies broken in one place each.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DataTestUtil.h"
#include "support/AssetRoots.h"
#include "core/DataCheck.h"
#include "core/Global.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;

// Runs CheckDataTables on the shipped tables and on scratch copies with a break put in, then looks
// for expected text in the returned problem strings. Tests on shipped data pick their search roots
// through ScopedAssetRoots, while BrokenCopy tests work on a copy under the fixture's temporary
// root. An edit has to be saved before the check runs, because the check reads files. Edit returns
// the line it changed, so expected messages follow the data and need no fixed line numbers.
const fs::path kShipped = tw::test::kShippedAssets;

// Ends every line with a newline, the last one too, and gives an empty string for no lines. It
// serves both failure messages and Save, so a change to the format also changes the table files
// written.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

// Matches a fragment anywhere in a problem, so a case may leave out the file, the line or trailing
// amounts. An empty list gives false.
bool Has(const std::vector<std::string>& problems, const std::string& text) {
    for (auto& p : problems)
        if (p.find(text) != std::string::npos) return true;
    return false;
}

TEST(DataCheck, ShippedTablesHaveNoProblems) {
    tw::test::ScopedAssetRoots roots(tw::test::GameAssetRoots());
    // Parsing a SmallFish_Scale row writes this global, so a marker set beforehand shows whether
    // the check left it alone. 0.25 is exact in binary, which lets the test compare with plain
    // equality.
    Global::SFScaleLow = 0.25f;
    auto problems = CheckDataTables();
    EXPECT_TRUE(problems.empty()) << Join(problems);
    EXPECT_EQ(Global::SFScaleLow, 0.25f) << "the check must not change the run-wide state";
}

// Every picture and sound the tables name is built: not in the shipped root, but in the one
// this build generated, which the search path finds after it.
TEST(DataCheck, TheTablesPicturesAndSoundsComeFromTheGeneratedRoot) {
    // Swaps the search roots for the length of one call and keeps only problems that quote a path
    // in the three generated folders. The opening quote in each pattern ties the match to the
    // start of a path; other missing assets, such as entity templates, are dropped.
    auto generatedProblems = [](const std::vector<std::string>& roots) {
        tw::test::ScopedAssetRoots scope(roots);
        std::vector<std::string> out;
        for (auto& p : CheckDataTables({.checkAssets = true}))
            for (const char* kind : {"'Game/Textures/", "'Game/Sounds/", "'Game/Music/"})
                if (p.find(kind) != std::string::npos) out.push_back(p);
        return out;
    };
    // This run proves that the filter recognises missing assets. Without it, the empty result
    // expected below could also come from patterns that match nothing.
    const auto shippedOnly = generatedProblems({kShipped.string()});
    for (const char* kind : {"'Game/Textures/UI/", "'Game/Textures/Fish/", "'Game/Sounds/", "'Game/Music/"})
        EXPECT_TRUE(Has(shippedOnly, kind)) << kind << " is not reported missing without the generated root";
    const auto both = generatedProblems(tw::test::GameAssetRoots());
    EXPECT_TRUE(both.empty()) << Join(both);
}

// A copy of the shipped tables under a temporary root, edited line by line.
class BrokenCopy : public test::TempAssets {
protected:
    // The base SetUp must come first, since it creates the directory that the copy fills. Edits
    // then touch this copy and not the shipped files.
    void SetUp() override {
        TempAssets::SetUp();
        fs::copy(kShipped / "Game" / "DataTables", root / "Game" / "DataTables",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }

public:
    // A file that cannot be opened yields no lines, not an error; Edit then reports the row as not
    // found.
    std::vector<std::string> Read(const std::string& table) {
        std::ifstream in(root / "Game" / "DataTables" / (table + ".txt"));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // Public, like Read and Edit, because the case lambdas hold a BrokenCopy&, and a derived test
    // class may not call protected members through a reference to its base.
    void Save(const std::string& table, const std::vector<std::string>& lines) {
        Write("Game/DataTables/" + table + ".txt", Join(lines));
    }
    // Fields of the first line whose column 1 (the id) is `id`; returns its 1-based line number.
    int Edit(const std::string& table, const std::string& id,
             const std::function<void(std::vector<std::string>&)>& fn) {
        auto lines = Read(table);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Skipped lines still count in i, so the returned number agrees with the position in
            // the file.
            if (lines[i].empty() || lines[i][0] == '#') continue;
            std::vector<std::string> f;
            std::stringstream ss(lines[i]);
            // A leading tab produces an empty f[0], which puts the id in f[1]. A trailing empty
            // field is not produced: "\t10\tx\t" splits into "", "10", "x", and is written back
            // without its last tab.
            for (std::string part; std::getline(ss, part, '\t');) f.push_back(part);
            if (f.size() < 2 || f[1] != id) continue;
            fn(f);
            std::string joined;
            for (std::size_t k = 0; k < f.size(); ++k) joined += (k ? "\t" : "") + f[k];
            // An fn that empties the fields asks for the whole row to be deleted; Remove relies on
            // this. Writing back an empty line instead would keep the line count unchanged.
            if (f.empty()) {
                lines.erase(lines.begin() + static_cast<long>(i));
            } else {
                lines[i] = joined;
            }
            Save(table, lines);
            return static_cast<int>(i) + 1;
        }
        // Marks the test as failed but lets it go on, so a renumbered row in the shipped tables
        // shows up here and not only as a puzzling mismatch later.
        ADD_FAILURE() << "no row " << id << " in " << table;
        return 0;
    }
    int Remove(const std::string& table, const std::string& id) {
        return Edit(table, id, [](std::vector<std::string>& f) { f.clear(); });
    }
};

TEST_F(BrokenCopy, EachBreakIsReportedWithFileAndLine) {
    // The function that makes the break also builds the expected text, because many messages
    // contain the line number known only after the edit.
    struct Case {
        const char* what;
        std::function<std::string(BrokenCopy&)> breakIt;  // returns the expected problem text
    };
    const Case cases[] = {
        {"bad big number",
         [](BrokenCopy& b) {
             // The index equals the column number in the message: f[0] is the text before the
             // first tab, so f[4] is column 4.
             int line = b.Edit("Cannon", "10", [](auto& f) { f[4] = "ten"; });
             return "Game/DataTables/Cannon.txt:" + std::to_string(line) + ": column 4: 'ten' is not a big integer";
         }},
        {"cannon level gap",
         [](BrokenCopy& b) {
             b.Remove("Cannon", "37");
             return std::string("Game/DataTables/Cannon.txt:1: no row for cannon level 37");
         }},
        {"missing parameter",
         [](BrokenCopy& b) {
             auto lines = b.Read("Param");
             // The tabs on both sides make this match a whole field, so a longer parameter name
             // containing the same words stays in place.
             std::erase_if(lines, [](const std::string& l) { return l.find("\tLaser_Damage\t") != std::string::npos; });
             b.Save("Param", lines);
             return std::string("Game/DataTables/Param.txt:1: no row for parameter 'Laser_Damage'");
         }},
        {"unknown small fish",
         [](BrokenCopy& b) {
             int line = b.Edit("Chapter", "203", [](auto& f) { f[9] = "201,202,203,299"; });
             return "Game/DataTables/Chapter.txt:" + std::to_string(line) + ": column 9: fish 299 has no row";
         }},
        {"mid fish in the small list",
         [](BrokenCopy& b) {
             // Fish 305 has a row but is of another type, so this takes a different path from the
             // unknown fish 299 above.
             int line = b.Edit("Chapter", "304", [](auto& f) { f[9] = "301,302,303,305"; });
             return "Game/DataTables/Chapter.txt:" + std::to_string(line) + ": column 9: fish 305 is not a small fish";
         }},
        {"upgrade level gap",
         [](BrokenCopy& b) {
             b.Remove("Upgrade", "175");  // NetRange level 5
             return std::string("category 6 has no row for level 5");
         }},
        {"missing entity type",
         [](BrokenCopy& b) {
             b.Remove("Entity", "14");
             return std::string("Game/DataTables/Entity.txt:1: no row for entity type 14 (Laser)");
         }},
        {"sound row names another clip",
         [](BrokenCopy& b) {
             // The misspelling is the break itself; correcting it would restore the expected clip
             // name and the case would fail.
             int line = b.Edit("Sound", "7", [](auto& f) { f[3] = "CannonUnlcok"; });
             return "Game/DataTables/Sound.txt:" + std::to_string(line) +
                    ": column 3: sound 7 (CannonUnlcok) names 'CannonUnlcok' where the game expects 'CannonUnlock'";
         }},
        {"form rows swapped",
         [](BrokenCopy& b) {
             int line = b.Edit("UIForm", "19", [](auto& f) { f[3] = "LevelPassForm"; });
             return "Game/DataTables/UIForm.txt:" + std::to_string(line) +
                    ": column 3: form 19 (NewChapterForm) names 'LevelPassForm' where the game expects "
                    "'NewChapterForm'";
         }},
        {"list parameter that does not read",
         [](BrokenCopy& b) {
             // The second group, "2", has no sublevel, while "1,3" before it is well formed.
             int line = b.Edit("Param", "29", [](auto& f) { f[3] = "1,3;2"; });
             return "Game/DataTables/Param.txt:" + std::to_string(line) +
                    ": column 3: 'Unlock_Cannon_Slot' value '1,3;2' is not level,sublevel groups joined by ';'";
         }},
        {"tip on the wrong level",
         [](BrokenCopy& b) {
             // Chapter ids are shown as id / 100 and id % 100: 204 becomes 2-4, against the 2-3 at
             // which category 12 unlocks.
             int line = b.Edit("Tips", "12", [](auto& f) { f[2] = "204"; });
             return "Game/DataTables/Tips.txt:" + std::to_string(line) +
                    ": column 2: announced at 2-4 but category 12 unlocks at 2-3";
         }},
        {"tool effect",
         [](BrokenCopy& b) {
             // No comma stands before the semicolon, so the size is missing; "4.5,1.2;60" would
             // have all three parts.
             int line = b.Edit("Upgrade", "243", [](auto& f) { f[8] = "2.4;108"; });
             return "Game/DataTables/Upgrade.txt:" + std::to_string(line) +
                    ": column 8: Effect '2.4;108' is not duration,size;cooldown";
         }},
        {"sale pays more than buying",
         [](BrokenCopy& b) {
             auto lines = b.Read("Param");
             for (auto& l : lines)
                 if (l.find("\tSale_Cannon_Ratio\t") != std::string::npos) l = "\t27\tSale_Cannon_Ratio\t0.9";
             b.Save("Param", lines);
             return std::string("'Sale_Cannon_Ratio' with the best HigherPrice sells cannon level 1 for");
         }},
        {"laser factor below a tenth",
         [](BrokenCopy& b) {
             auto lines = b.Read("Param");
             // 0.09 is 0.9 tenths, which cuts to 0, so the factor would remove all damage even
             // though it is a readable number.
             for (auto& l : lines)
                 if (l.find("\tLaser_Damage\t") != std::string::npos) l = "\t24\tLaser_Damage\t0.09";
             b.Save("Param", lines);
             return std::string("'Laser_Damage' 0.09 is cut to tenths and deals no damage");
         }},
    };
    // Applied to every problem, expected or not: each must start with a table path and a line
    // number. The dot does not match a newline, so a problem must also be a single line.
    const std::regex located(R"(^Game/[A-Za-z/_]+\.txt:\d+: .+)");
    for (const Case& c : cases) {
        // All cases share one fixture, so the tables are copied afresh to undo the previous break.
        // Cases only rewrite existing files, which is why overwriting is enough.
        fs::copy(kShipped / "Game" / "DataTables", root / "Game" / "DataTables",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        std::string expected = c.breakIt(*this);
        auto problems = CheckDataTables();
        EXPECT_TRUE(Has(problems, expected)) << c.what << ": expected '" << expected << "' in\n" << Join(problems);
        for (auto& p : problems) EXPECT_TRUE(std::regex_match(p, located)) << c.what << ": " << p;
    }
}

TEST_F(BrokenCopy, ABadRowDoesNotHideTheOthers) {
    // Both edits replace a line in place, so the first line number stays valid after the second
    // edit.
    int first = Edit("Fish", "105", [](auto& f) { f[5] = "lots"; });
    int second = Edit("Fish", "2005", [](auto& f) { f[3] = "fast"; });
    auto problems = CheckDataTables();
    EXPECT_TRUE(
        Has(problems, "Game/DataTables/Fish.txt:" + std::to_string(first) + ": column 5: 'lots' is not a big integer"))
        << Join(problems);
    EXPECT_TRUE(
        Has(problems, "Game/DataTables/Fish.txt:" + std::to_string(second) + ": column 3: 'fast' is not an integer"))
        << Join(problems);
    // The chapters naming the unreadable fish 105 say so too.
    EXPECT_TRUE(Has(problems, ": column 10: fish 105 has no row")) << Join(problems);
}

TEST_F(BrokenCopy, AssetsAreCheckedOnlyWhenAsked) {
    // The temporary root holds tables and no assets, so an empty result here shows both that the
    // copy is intact and that assets are left out by default.
    EXPECT_TRUE(CheckDataTables().empty());
    auto problems = CheckDataTables({.checkAssets = true});
    EXPECT_TRUE(Has(problems, "entity template: asset 'Game/Entities/Background.json' does not exist"))
        << Join(problems);
    EXPECT_TRUE(Has(problems, "sound: asset 'Game/Sounds/ButtonTap.mp3' does not exist"));
    EXPECT_TRUE(Has(problems, "column 11 BulletIcon: asset 'Game/Textures/CannonBalls/Bullet_01.png' does not exist"));
    // An empty JSON object is enough to make the missing-file problem go away.
    Write("Game/Entities/Background.json", "{}");
    EXPECT_FALSE(Has(CheckDataTables({.checkAssets = true}), "'Game/Entities/Background.json'"));
}

}  // namespace
}  // namespace tw::game
