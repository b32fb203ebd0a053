/*
 * Exercises config text from parsing to typed reads, then the same parse behind an asset load.
 * ParseConfig takes tab-separated lines and adds either all entries of a text or none, reporting
 * file, line and column on failure. LoadConfig only queues work: cfg.Update() reads and parses,
 * and pool.Update() hands the result event to the subscribers, so the two updates must run in that
 * order.
 */
#include <gtest/gtest.h>

#include "framework/ConfigService.h"
#include "framework/Events.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

// Each data line starts with a tab, which puts the name in column 1 and the value in column 2. The
// heading line and the blank line add nothing, which leaves five entries, and the note after
// Scene.Main must not disturb its value.
const char* kConfig =
    "#\tName\tValue\tNote\n"
    "\tScene.Main\t3\tmain scene id\n"
    "\n"
    "\tGame.Speed\t1.5\n"
    "\tGame.Tutorial\tfalse\n"
    "\tGame.Title\t\"Tidewick\"\n"
    "\tGame.Broken\tabc\n";

TEST(ConfigParse, TypedReadsWithDefaults) {
    ConfigService cfg;
    std::string error;
    ASSERT_TRUE(cfg.ParseConfig(kConfig, "Game/Configs/DefaultConfig.txt", error)) << error;
    EXPECT_EQ(cfg.Count(), 5);
    EXPECT_EQ(cfg.GetInt("Scene.Main"), 3);
    EXPECT_FLOAT_EQ(cfg.GetFloat("Game.Speed"), 1.5f);
    EXPECT_FLOAT_EQ(cfg.GetFloat("Scene.Main"), 3.0f);
    // The default is true, so a false result can only come from the stored text.
    EXPECT_FALSE(cfg.GetBool("Game.Tutorial", true));
    EXPECT_EQ(cfg.GetString("Game.Title"), "Tidewick");
    // Absent: the default, silently.
    EXPECT_FALSE(cfg.HasConfig("Nope"));
    EXPECT_EQ(cfg.GetInt("Nope", 42), 42);
    EXPECT_EQ(cfg.GetString("Nope", "d"), "d");
    // Present but not convertible: the default, with a warning naming the value.
    fwtest::LogCapture log;
    EXPECT_EQ(cfg.GetInt("Game.Broken", 7), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Config 'Game.Broken' value 'abc' is not an int."));
    EXPECT_EQ(cfg.GetInt("Game.Speed", 7), 7) << "1.5 is not an int";
    EXPECT_TRUE(cfg.GetBool("Game.Broken", true));
}

TEST(ConfigParse, BadLinesFailTheWholeFile) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"\tA\t1\n\tB\n", "C.txt:2: column 2: value of config 'B' is missing"},
        {"\tA\t1\n\n\t\t5\n", "C.txt:3: column 1: config name is missing"},
        {"just-one-field", "C.txt:1: column 1: config name is missing"},
        {"\tA\t1\n\tA\t2\n", "C.txt:2: column 1: config 'A' is already defined on line 1"},
        {"\tKept\t2\n", "C.txt:1: column 1: config 'Kept' already exists"},
    };
    for (const Case& c : cases) {
        ConfigService cfg;
        // Added before the parse so that the last case can collide with it, and so that each case
        // can show it outlives a failed parse.
        cfg.AddConfig("Kept", "1");
        std::string error;
        EXPECT_FALSE(cfg.ParseConfig(c.text, "C.txt", error)) << c.text;
        EXPECT_EQ(error, c.expected);
        // In the first case A is well formed and only B fails, so a count of 1 means that A was
        // not left behind.
        EXPECT_EQ(cfg.Count(), 1) << "nothing of a broken file is added";
        EXPECT_EQ(cfg.GetString("Kept"), "1");
    }
}

class ConfigLoadTest : public fwtest::AssetRootTest {};

TEST_F(ConfigLoadTest, AsyncLoadFiresSuccessOrFailureWithUserData) {
    Write("Game/Configs/DefaultConfig.txt", kConfig);
    Write("Game/Configs/Bad.txt", "\tX\n");
    EventPool pool;
    ConfigService cfg;
    cfg.Init(&pool);
    int requester = 0;
    std::vector<std::string> results;
    pool.Subscribe<LoadConfigSuccessEventArgs>([&](const fw::EventSender&, const LoadConfigSuccessEventArgs& e) {
        EXPECT_TRUE(e.UserData.Is(&requester));
        results.push_back("ok " + e.ConfigName + " " + e.ConfigAssetName);
    });
    pool.Subscribe<LoadConfigFailureEventArgs>([&](const fw::EventSender&, const LoadConfigFailureEventArgs& e) {
        EXPECT_TRUE(e.UserData.Is(&requester));
        results.push_back("fail " + e.ConfigName + " " + e.ErrorMessage);
    });
    cfg.LoadConfig("DefaultConfig", "Game/Configs/DefaultConfig.txt", 100, &requester);
    cfg.LoadConfig("Bad", "Game/Configs/Bad.txt", 100, &requester);
    // This file is not written, so the failure comes from reading and not from parsing, yet it
    // arrives as the same kind of event.
    cfg.LoadConfig("Gone", "Game/Configs/Gone.txt", 100, &requester);
    EXPECT_FALSE(cfg.HasConfig("Scene.Main"));
    cfg.Update();
    EXPECT_TRUE(cfg.HasConfig("Scene.Main"));
    EXPECT_TRUE(results.empty()) << "results travel through the pool";
    pool.Update();
    ASSERT_EQ(results.size(), 3u);
    // The three requests have equal priority and finish in the order they were made, which the
    // fixed indices rely on.
    EXPECT_EQ(results[0], "ok DefaultConfig Game/Configs/DefaultConfig.txt");
    EXPECT_EQ(results[1], "fail Bad Game/Configs/Bad.txt:1: column 2: value of config 'X' is missing");
    // A file that is not there is named once, by the read error itself.
    EXPECT_EQ(results[2].rfind("fail Gone Asset 'Game/Configs/Gone.txt' not found under ", 0), 0u) << results[2];
    EXPECT_EQ(results[2].find("Gone.txt"), results[2].rfind("Gone.txt")) << results[2];
}

}  // namespace
}  // namespace tw::fw
