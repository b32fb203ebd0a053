// The save through a real game: a played save exported and imported into a new data folder is the
// same game there, and a damaged save comes back from its backup with word to the player.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <random>

#include <sqlite3.h>

#include "core/BigInteger.h"
#include "core/DateTime.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "core/SaveTransfer.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "framework/LocalizationService.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/TipMessageForm.h"
#include "support/FaultVfs.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::test {
namespace {

using game::DateTime;

// One value read with a connection of its own, as another process would see the file.
std::string RawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out = "<error>";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const auto* t = sqlite3_column_text(s, 0);
            out = t ? reinterpret_cast<const char*>(t) : "<null>";
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

SaveData ReadStore(const fs::path& dataDir) {
    SaveData d;
    std::string why;
    EXPECT_TRUE(Storage::ReadFile((dataDir / "save.db").string(), d, &why)) << why;
    return d;
}

void ExpectSameRows(const KeyValueStore::Table& want, const KeyValueStore::Table& got, const char* table) {
    for (const auto& [key, value] : want) {
        auto it = got.find(key);
        if (it == got.end()) {
            ADD_FAILURE() << table << " key '" << key << "' is missing";
            continue;
        }
        EXPECT_TRUE(it->second == value) << table << " key '" << key << "' differs";
    }
    for (const auto& [key, value] : got)
        if (!want.count(key)) ADD_FAILURE() << table << " key '" << key << "' was not in the export";
}

// Every text the main screen shows, by its object's path under the form.
std::map<std::string, std::string> ShownTexts(GameObject& root) {
    std::map<std::string, std::string> texts;
    for (Text* t : root.GetComponentsInChildren<Text>()) {
        GameObject* o = t->gameObject();
        if (!o || !o->activeInHierarchy()) continue;
        std::string path = o->name();
        for (GameObject* p = o->parent(); p && p != &root; p = p->parent()) path = p->name() + "/" + path;
        texts[path + "#" + std::to_string(texts.size())] = t->text();
    }
    return texts;
}

struct Screen {
    std::map<std::string, std::string> texts;
    std::string coins, level;
    SaveData store;
};

// One start on dataDir up to the main screen, with the clock held still so timers read alike.
Screen Start(const fs::path& dataDir, const DateTime& now) {
    DateTime::SetNowProvider([now] { return now; });
    Screen s;
    {
        GameRun run(RunOptions().Seed(11).LogAt("error").DataDir(dataDir));
        game::GameForm* form = run.Start({}, 30);
        EXPECT_NE(form, nullptr);
        if (!form) return s;
        s.texts = ShownTexts(*form->gameObject());
        s.coins = game::GameEntry::PersistentData->GetCoinCount().ToString();
        const auto level = game::GameEntry::PersistentData->GetCurrentLevel();
        s.level = std::to_string(level.First) + "-" + std::to_string(level.Second);
    }
    DateTime::SetNowProvider({});
    s.store = ReadStore(dataDir);
    return s;
}

TEST(SaveTransferRun, ExportThenImportIntoANewDataFolderIsTheSameGame) {
    TempDir root("transfer-run");
    const fs::path played = root / "played", moved = root / "moved";
    {
        GameRun run(RunOptions().Seed(5).Ads(app::AdsMode::Complete).LogAt("error").Autoplay().DataDir(played));
        ASSERT_TRUE(run.Boot());
        run.RunSeconds(150);
    }
    const std::string file = (root / "save.json").string();
    std::string error, backup;
    ASSERT_TRUE(game::ExportSave(played.string(), file, &error)) << error;
    ASSERT_TRUE(game::ImportSave(moved.string(), file, &error, &backup)) << error;
    EXPECT_TRUE(backup.empty());  // nothing was there to replace

    const SaveData original = ReadStore(played);
    // The autoplayer got somewhere: a board, upgrades and timers to carry over.
    ASSERT_GT(original.prefs.size(), 20u);
    EXPECT_TRUE(original.prefs.count("CannonLevel_0"));
    EXPECT_TRUE(original.prefs.count("AutoComTime"));
    const SaveData imported = ReadStore(moved);
    ExpectSameRows(original.prefs, imported.prefs, "prefs");
    ExpectSameRows(original.settings, imported.settings, "settings");

    const DateTime now = DateTime::Now();
    const Screen a = Start(played, now);
    const Screen b = Start(moved, now);
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.level, b.level);
    EXPECT_GT(a.texts.size(), 10u);
    EXPECT_EQ(a.texts, b.texts);
    ExpectSameRows(a.store.prefs, b.store.prefs, "prefs after a start");
}

struct NoticeCase {
    const char* name;
    bool goodBackup;
};

std::string LocalTime(std::int64_t utcMillis) {
    const std::time_t secs = static_cast<std::time_t>(utcMillis / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &local);
    return buf;
}

class StoreNoticeRun : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(StoreNoticeRun, ADamagedSaveIsToldToThePlayerOnceTheMainScreenIsUp) {
    TempDir root("notice");
    const fs::path data = root / "data";
    const std::string store = (data / "save.db").string();
    const StorageOptions options{(data / "backups").string()};
    for (int start = 0; start < 2; ++start) {  // the second start backs up the first one's coins
        Storage s;
        ASSERT_TRUE(s.Open(store, {}, options));
        s.Prefs().SetString("Fish_CoinCount", "4321");
        s.Settings().SetString("Setting.Language", "English");
    }
    std::vector<BackupInfo> backups = Storage::ListBackups(options.backupDir);
    ASSERT_EQ(backups.size(), 1u);
    std::mt19937 rng(3);
    std::string junk(8192, '\0');
    for (char& c : junk) c = static_cast<char>(rng());
    WriteFile(store, junk);
    fs::remove(store + "-wal");
    fs::remove(store + "-shm");
    if (!GetParam().goodBackup) WriteFile(backups[0].path, junk);

    GameRun run(RunOptions().LogAt("none").DataDir(data));
    ASSERT_NE(run.UntilMainScreen(), nullptr);
    game::TipMessageForm* tip = nullptr;
    ASSERT_TRUE(run.RunUntil(
        [&] { return (tip = run.OpenForm<game::TipMessageForm>(game::UIFormId::TipMessageForm)) != nullptr; }, 30));
    ASSERT_NE(tip->TextTip, nullptr);
    // A fresh store has lost the chosen language too: the game's first language, Simplified Chinese, speaks.
    const std::string expected =
        GetParam().goodBackup
            ? "Your save was damaged; progress from " + LocalTime(backups[0].utcMillis) + " was restored"
            : "\u5b58\u6863\u5df2\u635f\u574f\u4e14\u6ca1\u6709\u53ef\u7528\u7684\u5907"
              "\u4efd\uff0c\u5df2\u5f00\u59cb\u65b0\u6e38\u620f";
    EXPECT_EQ(game::GameEntry::Localization->GetLanguage(),
              GetParam().goodBackup ? fw::Language::English : fw::Language::ChineseSimplified);
    EXPECT_EQ(tip->TextTip->text(), expected);
    EXPECT_EQ(game::GameEntry::PersistentData->GetCoinCount().ToString() == "4321", GetParam().goodBackup);
    // Once: after the toast has gone, no other comes.
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.OpenForm<game::TipMessageForm>(game::UIFormId::TipMessageForm) == nullptr; }, 300));
    run.Run(60);
    EXPECT_EQ(run.OpenForm<game::TipMessageForm>(game::UIFormId::TipMessageForm), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Notice, StoreNoticeRun,
                         ::testing::Values(NoticeCase{"Restored", true}, NoticeCase{"Fresh", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// A data folder that is not there is made, parents and all; one that cannot be made stops the
// start with a message naming it, before anything is written anywhere.
TEST(DataFolderRun, AMissingFolderIsMadeAndAnImpossibleOneIsNamed) {
    TempDir root("datadir");
    {
        GameRun run(RunOptions().LogAt("none").DataDir(root / "a" / "b" / "c"));
        ASSERT_NE(run.UntilMainScreen(), nullptr);
    }
    EXPECT_TRUE(fs::is_regular_file(root / "a" / "b" / "c" / "save.db"));

    WriteFile(root / "plain", "a file where a folder would go");
    LogCapture log;
    GameRun run(RunOptions().LogAt("none").DataDir(root / "plain" / "data"));
    EXPECT_FALSE(run.Boot());
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Cannot create the data directory '" + (root / "plain" / "data").string()))
        << (log.Errors().empty() ? "" : log.Errors().front());
    EXPECT_EQ(ReadFile(root / "plain"), "a file where a folder would go");
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// A save from a newer version of the game: this one plays in memory, says so, and leaves the file
// exactly as it found it, with nothing moved aside and no backup made of it.
TEST(NewerSaveRun, IsLeftUntouchedWhileTheGamePlaysInMemory) {
    TempDir root("newer");
    const fs::path data = root / "data";
    const std::string store = (data / "save.db").string();
    {
        Storage s;
        ASSERT_TRUE(s.Open(store));
        s.Prefs().SetString("Fish_CoinCount", "999");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = ReadFile(store);
    {
        LogCapture log;
        GameRun run(RunOptions().LogAt("none").DataDir(data));
        ASSERT_NE(run.UntilMainScreen(), nullptr);
        game::TipMessageForm* tip = nullptr;
        ASSERT_TRUE(run.RunUntil(
            [&] { return (tip = run.OpenForm<game::TipMessageForm>(game::UIFormId::TipMessageForm)) != nullptr; }, 30));
        // The store is empty in memory, so the game's first language speaks.
        EXPECT_EQ(tip->TextTip->text(),
                  "\u6682\u65f6\u65e0\u6cd5\u4fdd\u5b58\u8fdb\u5ea6\uff0c\u672c\u6b21\u6e38\u620f\u53ea\u4fdd\u7559"
                  "\u5728\u5185\u5b58\u4e2d");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "written by a newer version of the game (layout 2"));
        run.Run(300);
    }
    EXPECT_EQ(ReadFile(store), bytes);
    int files = 0;
    for (const auto& e : fs::directory_iterator(data)) files += e.path().filename().string().rfind("save", 0) == 0;
    EXPECT_EQ(files, 1);
    EXPECT_FALSE(fs::exists(data / "backups"));
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// The disk fills up mid-game: play goes on, the player is told once, the file keeps its last good
// commit, and once there is room again everything since is written.
TEST(FullDiskRun, PlayGoesOnThePlayerIsToldAndNothingIsLost) {
    TempDir root("full");
    const fs::path data = root / "data";
    const std::string store = (data / "save.db").string();
    FaultVfs vfs;
    GameRun run(RunOptions().LogAt("none").DataDir(data));
    run.SeedSave([](KeyValueStore& prefs, KeyValueStore& settings) {
        prefs.SetString("Fish_CoinCount", "1000");
        settings.SetString("Setting.Language", "English");
    });
    ASSERT_NE(run.UntilMainScreen(), nullptr);
    run.Run(10);
    auto tip = [&] { return run.OpenForm<game::TipMessageForm>(game::UIFormId::TipMessageForm); };
    ASSERT_EQ(tip(), nullptr);
    const std::string committed = RawQuery(store, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'");

    FaultVfs::diskFull = true;
    for (int i = 1; i <= 3; ++i) {
        game::GameEntry::PersistentData->SetCoinCount(game::BigInteger(5000 + i));
        run.Run(5);
    }
    ASSERT_TRUE(run.RunUntil([&] { return tip() != nullptr; }, 30));
    EXPECT_EQ(tip()->TextTip->text(), "Your progress cannot be saved right now; this session is kept in memory only.");
    EXPECT_TRUE(run.engine().storage().HasUnsavedChanges());
    EXPECT_EQ(game::GameEntry::PersistentData->GetCoinCount(), game::BigInteger(5003));
    FaultVfs::diskFull = false;
    EXPECT_EQ(RawQuery(store, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'"), committed);
    // Told once for the episode, not every frame.
    ASSERT_TRUE(run.RunUntil([&] { return tip() == nullptr; }, 300));
    run.Run(30);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_FALSE(run.engine().storage().HasUnsavedChanges());
    EXPECT_EQ(RawQuery(store, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'"), "5003");
}

}  // namespace
}  // namespace tw::test
