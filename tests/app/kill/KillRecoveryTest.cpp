// What a killed game leaves behind, taken in-process: SIGKILL keeps every byte the store handed to
// the kernel, so a copy of save.db with its -wal and -shm made between two frames, with the
// connection still open, is exactly the file a kill at that moment would leave. Each copy is opened
// as the next start would open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/DataTables/DRChapter.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Widgets.h"
#include "forms/ChapterPassForm.h"
#include "mainscreen/CannonSlot.h"
#include "mainscreen/CannonUIItem.h"
#include "mainscreen/GameForm.h"
#include "support/GameRun.h"

namespace tw::game {
namespace {

namespace fs = std::filesystem;
using tw::test::GameRun;
using tw::test::RunOptions;

// Every row of both tables as "type:value", by table and key.
using Contents = std::map<std::string, std::string>;

Contents Read(const KeyValueStore& store, const std::string& table) {
    Contents out;
    for (const std::string& key : store.Keys())
        out[table + "/" + key] = std::to_string(static_cast<int>(store.TypeOf(key))) + ":" + store.Describe(key);
    return out;
}

Contents Read(Storage& s) {
    Contents out = Read(s.Prefs(), "prefs");
    out.merge(Read(s.Settings(), "settings"));
    return out;
}

// The store files as a kill now would leave them, copied into `to`.
void CopyAsKilled(const fs::path& dataDir, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path from = dataDir / (std::string("save.db") + suffix);
        if (fs::exists(from)) fs::copy_file(from, to / from.filename());
    }
}

// Opens a copy the way the next start does; empty with a failure when it does not open cleanly.
Contents OpenCopy(const fs::path& dir) {
    Storage s;
    std::vector<std::string> errors;
    const bool opened = s.Open((dir / "save.db").string(), [&](const std::string& e) { errors.push_back(e); });
    EXPECT_TRUE(opened && errors.empty() && s.MovedAsidePath().empty())
        << (errors.empty() ? std::string("not opened") : errors.front());
    return Read(s);
}

TEST(KillRecovery, AKillBetweenFramesKeepsEverySetOfTheFramesBefore) {
    GameRun run(RunOptions().Autoplay().Seed(31).Ads(app::AdsMode::Complete).LogAt("warning"));
    ASSERT_TRUE(run.Start());
    const fs::path copy = run.dir() / "as-killed";
    std::set<std::string> coinsSeen;
    // Irregular gaps, so the copies fall in every phase of the built-in player's actions.
    for (int gap : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 1, 144, 7, 233, 2, 377, 11, 610}) {
        run.Run(gap);
        SCOPED_TRACE("frame " + std::to_string(run.FrameIndex()));
        CopyAsKilled(run.dataDir(), copy);
        const Contents onDisk = OpenCopy(copy);
        const Contents live = Read(run.engine().storage());
        // Both directions: nothing set is missing, nothing stale or from a later frame is there.
        for (const auto& [key, value] : live) {
            auto it = onDisk.find(key);
            ASSERT_TRUE(it != onDisk.end()) << key << " was set but is not on disk";
            ASSERT_EQ(it->second, value) << key;
        }
        for (const auto& [key, value] : onDisk) ASSERT_TRUE(live.count(key)) << key << " is on disk only";
        if (auto coins = live.find("prefs/Fish_CoinCount"); coins != live.end()) coinsSeen.insert(coins->second);
    }
    // The player kept earning and spending while the copies were taken.
    EXPECT_GE(coinsSeen.size(), 10u);
}

// The cannons a store holds, board and fire slots together, sorted by level.
std::vector<int> CannonLevels(const Contents& c) {
    std::vector<int> levels;
    for (const auto& [key, value] : c) {
        const bool board = key.starts_with("prefs/CannonLevel_"), fire = key.starts_with("prefs/SlotCannonLevel_");
        if (!board && !fire) continue;
        const int level = std::stoi(value.substr(value.find(':') + 1));
        if (level > 0) levels.push_back(level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

// The cannons on the board and in the fire slots of a running main screen, sorted by level.
std::vector<int> CannonsShown(const GameForm& form) {
    std::vector<int> levels;
    for (GameObject* slot : form.SlotList)
        for (auto& c : slot->children())
            if (!c->IsDestroyed())
                if (auto* item = c->GetComponent<CannonUIItem>()) levels.push_back(item->Level);
    for (const auto* fire : form.FireSlotList)
        if (fire)
            for (auto& c : fire->gameObject()->children())
                if (!c->IsDestroyed())
                    if (auto* item = c->GetComponent<CannonUIItem>()) levels.push_back(item->Level);
    std::sort(levels.begin(), levels.end());
    return levels;
}

// Restarts the game on a copy of a store and returns the store's contents after the main screen
// has stood for a second, with `check` run on the started form.
Contents StartOn(const fs::path& copy, const RunOptions& base, const std::function<void(GameRun&)>& check) {
    GameRun again(RunOptions(base).DataDir(copy));
    EXPECT_TRUE(again.Start(nullptr, 30));
    if (again.Form() && check) check(again);
    again.runner().Finish();
    return OpenCopy(copy);
}

struct MergeCase {
    const char* name;
    bool drag;  // the player drags one onto the other; otherwise the bought merge timer runs
    friend void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }
};

class KillDuringMerge : public ::testing::TestWithParam<MergeCase> {};

constexpr int kDragFrame = 200;  // the main screen is up well before

TEST_P(KillDuringMerge, EveryFrameHoldsTheTwoCannonsOrTheMergedOneAndAStartShowsTheSame) {
    const MergeCase& mc = GetParam();
    const RunOptions restart = RunOptions().Seed(5).LogAt("warning");
    RunOptions options = restart;
    if (mc.drag) options.Script({std::to_string(kDragFrame) + " drag @Image_CombineBoard1 @Image_CombineBoard2 10"});
    GameRun run(options);
    ASSERT_TRUE(run.Boot() && run.UntilSaveReady());
    PersistentDataComponent& d = *GameEntry::PersistentData;
    d.SetCannonLevelByIndex(0, 3);
    d.SetCannonLevelByIndex(1, 3);
    d.SetCannonLevelByIndex(2, 1);
    d.SetCannonMaxLevel(3);
    if (!mc.drag) d.SetAutoComTime();
    ASSERT_TRUE(run.UntilMainScreen());
    ASSERT_LT(run.FrameIndex(), kDragFrame - 10);
    GameForm& form = *run.Form();
    if (mc.drag) run.RunTo(kDragFrame - 5);

    const fs::path copy = run.dir() / "as-killed";
    std::map<std::vector<int>, fs::path> states;  // each board the frames held, with one copy of it
    run.onFrame = [&] {
        CopyAsKilled(run.dataDir(), copy);
        const std::vector<int> levels = CannonLevels(OpenCopy(copy));
        // Two level-3 cannons merge into one of level 4; the level-1 cannon stays apart.
        EXPECT_TRUE(levels == (std::vector<int>{1, 3, 3}) || levels == (std::vector<int>{1, 4}))
            << "frame " << run.FrameIndex() << ": " << ::testing::PrintToString(levels);
        if (!states.count(levels)) {
            const fs::path keep = run.dir() / ("state" + std::to_string(states.size()));
            CopyAsKilled(run.dataDir(), keep);
            states[levels] = keep;
        }
    };
    run.Run(75);
    run.onFrame = nullptr;
    ASSERT_EQ(states.size(), 2u) << "the merge did not happen";
    EXPECT_EQ(CannonsShown(form), (std::vector<int>{1, 4}));
    run.runner().Finish();
    // A start from either state shows what that state holds, and keeps it.
    for (const auto& [levels, dir] : states) {
        SCOPED_TRACE(::testing::PrintToString(levels));
        std::vector<int> shown;
        const Contents after = StartOn(dir, restart, [&](GameRun& again) { shown = CannonsShown(*again.Form()); });
        // The timer may go on merging after a start; a drag's board stays as it was left.
        EXPECT_EQ(CannonLevels(after), shown);
        if (mc.drag) {
            EXPECT_EQ(shown, levels);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Merges, KillDuringMerge,
                         ::testing::Values(MergeCase{"Drag", true}, MergeCase{"AutoTimer", false}),
                         [](const auto& info) { return std::string(info.param.name); });


// The level pass pays in the frame it moves the level, whatever forms it showed before.
TEST(KillRecovery, EveryFrameOfALevelPassHoldsTheOldLevelUnpaidOrTheNewOnePaidOnce) {
    const RunOptions options = RunOptions().Seed(9).LogAt("warning").Cells({{"Chapter", 1, "101", 5, "1000"}});
    GameRun run(options);
    ASSERT_TRUE(run.Boot() && run.UntilSaveReady());
    PersistentDataComponent& d = *GameEntry::PersistentData;
    // No cannon shoots, so nothing but the pass changes the coins.
    d.SetCurrentLevel(1, 1);
    d.SetScore(BigInteger(1000));
    d.SetCoinCount(BigInteger(5000));
    ASSERT_TRUE(run.UntilMainScreen());
    run.Run(30);
    GameForm& form = *run.Form();
    ASSERT_EQ(form.Chapter->Id(), 101);
    const BigInteger reward = form.Chapter->Reward;
    ASSERT_GT(reward, BigInteger(0));
    const std::string before = "1-1 5000 1000", passed = "1-2 " + (BigInteger(5000) + reward).ToString() + " 0";

    const fs::path copy = run.dir() / "as-killed";
    std::map<std::string, fs::path> states;
    auto level = [](const Contents& c, const std::string& key, const std::string& def) {
        auto it = c.find("prefs/" + key);
        return it == c.end() ? def : it->second.substr(it->second.find(':') + 1);
    };
    run.onFrame = [&] {
        CopyAsKilled(run.dataDir(), copy);
        const Contents c = OpenCopy(copy);
        const std::string state = level(c, "Fish_CurrentLevel", "1") + "-" + level(c, "SubLevel", "1") + " " +
                                  level(c, "Fish_CoinCount", "?") + " " + level(c, "BM_TotalScore", "0");
        EXPECT_TRUE(state == before || state == passed) << "frame " << run.FrameIndex() << ": " << state;
        if (!states.count(state)) {
            const fs::path keep = run.dir() / ("state" + std::to_string(states.size()));
            CopyAsKilled(run.dataDir(), keep);
            states[state] = keep;
        }
    };
    ASSERT_TRUE(form.LevelupButton && form.LevelupButton->interactable);
    run.Click(form.LevelupButton->gameObject());
    ASSERT_TRUE(run.RunUntil([&] { return run.OpenForm<ChapterPassForm>(UIFormId::LevelPassForm) != nullptr; }, 60));
    run.Run(45);  // the form has come in
    auto* pass = run.OpenForm<ChapterPassForm>(UIFormId::LevelPassForm);
    ASSERT_TRUE(pass && pass->NormalButton);
    run.Click(pass->NormalButton->gameObject());
    // The new-level banner plays and closes by itself; the pass lands when it has gone.
    ASSERT_TRUE(run.RunUntil([&] { return d.GetCurrentLevel() == Pair<int, int>(1, 2); }, 600));
    run.Run(30);
    run.onFrame = nullptr;
    ASSERT_EQ(states.size(), 2u);
    run.runner().Finish();

    for (const auto& [state, dir] : states) {
        SCOPED_TRACE(state);
        bool canPass = false;
        const Contents after = StartOn(dir, options, [&](GameRun& again) {
            canPass = again.Form()->LevelupButton && again.Form()->LevelupButton->interactable;
        });
        // Nothing is paid at a start; an unpaid pass can still be taken.
        EXPECT_EQ(level(after, "Fish_CoinCount", "?"), state == before ? "5000" : (BigInteger(5000) + reward).ToString());
        EXPECT_EQ(canPass, state == before);
    }
}

}  // namespace
}  // namespace tw::game
