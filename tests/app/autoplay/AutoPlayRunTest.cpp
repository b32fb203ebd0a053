// The built-in player on the real game: a few simulated minutes, seeded.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/BigInteger.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using game::GameEntry;

struct Outcome {
    int levelCode = 0;
    std::string coins;
    int diamonds = 0;
    int bestCannon = 0;
    std::string summary;
    std::string csv;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

Outcome Play(std::uint64_t seed, app::AdsMode ads, float minutes) {
    TempDir reports("autoplay");
    Outcome out;
    {
        GameRun run(RunOptions().Seed(seed).Ads(ads).LogAt("error").Autoplay(reports.path() / "report"));
        EXPECT_TRUE(run.Boot());
        run.RunSeconds(minutes * 60);
        auto* data = GameEntry::PersistentData;
        EXPECT_NE(data, nullptr);
        if (!data) return out;
        const auto level = data->GetCurrentLevel();
        out.levelCode = level.First * 100 + level.Second;
        out.coins = data->GetCoinCount().ToString();
        out.diamonds = data->GetDiamondCount();
        out.bestCannon = data->GetCannonMaxLevel();
    }  // the run finishes here and writes its report
    out.summary = ReadAll(reports.path() / "report" / "summary.txt");
    out.csv = ReadAll(reports.path() / "report" / "progression.csv");
    return out;
}

// Four simulated minutes pass the first sublevels through the pointer alone; the same seed plays
// the same game; the report holds what happened.
TEST(AutoPlayRun, PassesTheFirstSublevelsTheSameWayEveryTime) {
    const Outcome a = Play(3, app::AdsMode::Complete, 4);
    EXPECT_GE(a.levelCode, 103) << a.summary;
    EXPECT_GE(a.bestCannon, 4) << "merges made no stronger cannon\n" << a.summary;
    EXPECT_NE(a.summary.find("1-2  "), std::string::npos) << a.summary;
    EXPECT_NE(a.summary.find("Levels reached"), std::string::npos);
    // A row every ten seconds after the header, and one at the end.
    int lines = 0;
    for (char c : a.csv) lines += c == '\n';
    EXPECT_GE(lines, 1 + 24) << a.csv;
    EXPECT_EQ(a.csv.rfind("seconds,level_code,coins,", 0), 0u);

    const Outcome b = Play(3, app::AdsMode::Complete, 4);
    EXPECT_EQ(a.levelCode, b.levelCode);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.diamonds, b.diamonds);
    EXPECT_EQ(a.bestCannon, b.bestCannon);
}

// With videos failing the player declines every offer and still progresses.
TEST(AutoPlayRun, DeclinesOffersWhenVideosFail) {
    const Outcome o = Play(5, app::AdsMode::Fail, 3);
    EXPECT_NE(o.summary.find(" 0 videos asked for"), std::string::npos) << o.summary;
    EXPECT_GE(o.levelCode, 102) << o.summary;
}

// A report folder that cannot be made stops the run before the game starts.
TEST(AutoPlayRun, AReportFolderThatCannotBeWrittenStopsTheStart) {
    TempDir dir("autoplay-bad-report");
    const fs::path notAFolder = dir.Write("taken.txt", "a file where the folder would go");
    GameRun run(RunOptions().LogAt("none").Autoplay(notAFolder / "report"));
    EXPECT_FALSE(run.Boot());
    EXPECT_FALSE(fs::exists(notAFolder / "report"));
    EXPECT_EQ(GameEntry::PersistentData, nullptr);
}

}  // namespace
}  // namespace tw::test
