// Broken shipped tables in the real game. A table (or the launch configuration) that does not
// read stops the start: the run ends as a failure naming file, line and column. A table that
// reads but lacks rows or parameter keys is played around with the game's fallbacks (the
// built-in player was run on each of these by hand for three minutes without a fault). Neither
// touches the player's save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "startup/ProcedureMain.h"
#include "startup/ProcedurePreload.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::game::test {
namespace {

using namespace tw::test;
using Lines = std::vector<std::string>;

Lines Split(const std::string& text) {
    Lines lines;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    return lines;
}

std::string Join(const Lines& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

bool IsData(const std::string& line) { return !line.empty() && line[0] != '#'; }

// The index of the n-th data line (1-based), or -1.
int DataLine(const Lines& lines, int n) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsData(lines[i]) && --n == 0) return static_cast<int>(i);
    return -1;
}

// Field k (tab-separated, 0 is the empty one before the id) of a line replaced.
std::string WithField(const std::string& line, std::size_t k, const std::string& value) {
    Lines f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    f.at(k) = value;
    std::string out;
    for (std::size_t i = 0; i < f.size(); ++i) out += (i ? "\t" : "") + f[i];
    return out;
}

// The player's progress as a seeded save holds it.
void SeedProgress(GameRun& run) {
    run.SeedSave([](KeyValueStore& prefs, KeyValueStore&) {
        prefs.SetString(PersistentDataComponent::kCoinCount, "987654321");
    });
}

std::string StoredCoins(const fs::path& dataDir) {
    Storage storage;
    if (!storage.Open((dataDir / "save.db").string())) return "cannot open";
    return storage.Prefs().GetString(PersistentDataComponent::kCoinCount, "<none>");
}

struct Broken {
    const char* what;
    std::string file;  // a table or the launch configuration
    // Edits the table's lines; returns the 1-based file line the error must name (0: none).
    std::function<int(Lines&)> edit;
    std::string message;  // a regex for the rest of the error after "<file>:<line>: "
};

TEST(BadTableRun, ATableThatDoesNotReadEndsTheStartWithItsFileAndLine) {
    const Broken cases[] = {
        {"a row with too few columns", "Game/DataTables/Cannon.txt",
         [](Lines& l) {
             int i = DataLine(l, 2);
             l[i] = l[i].substr(0, l[i].find('\t', l[i].find('\t', 1) + 1));  // the id and one more field
             return i + 1;
         },
         R"(column \d+: missing \(the row has 3 columns\))"},
        {"a word for a number", "Game/DataTables/Fish.txt",
         [](Lines& l) {
             int i = DataLine(l, 3);
             l[i] = WithField(l[i], 1, "12abc");
             return i + 1;
         },
         "column 1: '12abc' is not an integer"},
        {"an id used twice", "Game/DataTables/Chapter.txt",
         [](Lines& l) {
             int i = DataLine(l, 1);
             l.push_back(l[i]);
             return static_cast<int>(l.size());
         },
         R"(column 1: id 101 is already used on line \d+)"},
        {"a line of binary", "Game/DataTables/Scene.txt",
         [](Lines& l) {
             l.push_back(std::string("\t\x89PNG\r\x1a\0\x01", 8));
             return static_cast<int>(l.size());
         },
         "column 1: .* is not an integer"},
        {"no file at all", "Game/DataTables/Upgrade.txt", [](Lines&) { return 0; }, "not found"},
        {"a configuration without its value", "Game/Configs/DefaultConfig.txt",
         [](Lines& l) {
             int i = DataLine(l, 1);
             l[i] = "\tScene.Main";
             return i + 1;
         },
         "column 2: value of config 'Scene.Main' is missing"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        CopiedAssets assets;
        const std::string& file = c.file;
        Lines lines = Split(assets.Read(file));
        const int line = c.edit(lines);
        if (line > 0) assets.Write(file, Join(lines));
        else fs::remove(assets.root() / file);

        TempDir data("badtable");
        LogCapture log;
        GameRun run(RunOptions().Assets(assets.Roots()).DataDir(data.path()));
        SeedProgress(run);
        ASSERT_TRUE(run.Boot());
        EXPECT_FALSE(run.RunUntil([] { return false; }, 600)) << "the run did not end";
        EXPECT_TRUE(run.In<ProcedurePreload>());
        const std::string where = line > 0 ? file + ":" + std::to_string(line) + ": " : file;
        const std::regex expected("The game cannot start: .*" +
                                  std::regex_replace(where, std::regex(R"(\.)"), R"(\.)") + ".*" + c.message + ".*");
        EXPECT_EQ(log.CountMatching(LogLevel::Error, expected), 1)
            << (log.Errors().empty() ? "no error" : log.Errors().back());
        EXPECT_EQ(run.runner().Finish(), 1);
        EXPECT_EQ(StoredCoins(data.path()), "987654321");
    }
}

struct Missing {
    const char* what;
    const char* table;
    std::function<bool(const std::string& line)> drop;  // data lines to remove
};

TEST(BadTableRun, MissingRowsAndParameterKeysArePlayedAroundAndTheSaveIsKept) {
    auto startsWith = [](const char* prefix) {
        return [p = std::string(prefix)](const std::string& l) { return l.rfind(p, 0) == 0; };
    };
    const Missing cases[] = {
        {"every parameter key", "Param", [](const std::string&) { return true; }},
        {"a cannon level in the middle", "Cannon", startsWith("\t2\t")},
        {"the chapter where the save stands", "Chapter", startsWith("\t101\t")},
        {"every fish", "Fish", [](const std::string&) { return true; }},
    };
    for (const Missing& c : cases) {
        SCOPED_TRACE(c.what);
        CopiedAssets assets;
        const std::string file = std::string("Game/DataTables/") + c.table + ".txt";
        Lines lines = Split(assets.Read(file)), kept;
        for (const auto& l : lines)
            if (!IsData(l) || !c.drop(l)) kept.push_back(l);
        ASSERT_LT(kept.size(), lines.size());
        assets.Write(file, Join(kept));

        TempDir data("missingrows");
        {
            GameRun run(RunOptions().Assets(assets.Roots()).DataDir(data.path()));
            SeedProgress(run);
            ASSERT_NE(run.UntilMainScreen(), nullptr);
            run.RunSeconds(20);
            EXPECT_TRUE(run.In<ProcedureMain>());
        }
        // Coins only grow while nobody buys: the start kept the save and did not reset it.
        const std::string coins = StoredCoins(data.path());
        ASSERT_TRUE(!coins.empty() && coins.find_first_not_of("0123456789") == std::string::npos) << coins;
        EXPECT_GE(BigInteger(coins), BigInteger("987654321"));
    }
}

}  // namespace
}  // namespace tw::game::test
