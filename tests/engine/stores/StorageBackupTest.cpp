// Backups at open, recovery from them, and store files the game must not write or cannot.
#include <fstream>
#include <functional>
#include <random>

#include "support/FaultVfs.h"
#include "StoreTestUtil.h"

namespace tw::test {
namespace {

std::string ReadAll(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool Contains(const std::vector<std::string>& errors, const std::string& part) {
    for (const auto& e : errors)
        if (e.find(part) != std::string::npos) return true;
    return false;
}

class BackupTest : public StoreDir {
protected:
    std::string backups = (dir / "backups").string();

    bool OpenWithBackups(Storage& s) {
        return s.Open(
            path, [this](const std::string& e) { errors.push_back(e); }, StorageOptions{backups});
    }
    // One start of the game that leaves `coins` committed.
    void StartAndPlay(const std::string& coins) {
        Storage s;
        ASSERT_TRUE(OpenWithBackups(s));
        s.Prefs().SetString("Fish_CoinCount", coins);
        s.Settings().SetString("Setting.Language", "English");
    }
};

TEST_F(BackupTest, EachCleanStartBacksUpTheStoreAsItWasAndKeepsTheLastThree) {
    StartAndPlay("1");  // a fresh store: nothing worth a backup yet
    EXPECT_TRUE(Storage::ListBackups(backups).empty());
    for (int coins = 2; coins <= 6; ++coins) StartAndPlay(std::to_string(coins));
    EXPECT_TRUE(errors.empty()) << errors.front();

    const std::vector<BackupInfo> kept = Storage::ListBackups(backups);
    ASSERT_EQ(kept.size(), 3u);
    // Newest first, by name and by time; each holds the store as the start found it.
    const char* expected[] = {"5", "4", "3"};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(kept[i].path);
        if (i > 0) {
            EXPECT_LT(kept[i].utcMillis, kept[i - 1].utcMillis);
        }
        SaveData data;
        std::string why;
        ASSERT_TRUE(Storage::ReadFile(kept[i].path, data, &why)) << why;
        EXPECT_EQ(std::get<std::string>(data.prefs.at("Fish_CoinCount")), expected[i]);
        EXPECT_EQ(std::get<std::string>(data.settings.at("Setting.Language")), "English");
    }
    // Reading a backup leaves nothing beside it.
    int files = 0;
    for (const auto& e : fs::directory_iterator(backups)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 3);
}

TEST_F(BackupTest, AFailedBackupIsReportedAndTheStoreStillOpens) {
    StartAndPlay("7");
    std::ofstream(backups) << "a file where the backup folder should be";
    Storage s;
    EXPECT_TRUE(OpenWithBackups(s));
    EXPECT_EQ(s.LastOutcome(), Storage::Outcome::Opened);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("backup"), std::string::npos) << errors[0];
    EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "7");
}

void Garbage(const std::string& p) {
    std::string junk(fs::file_size(p), '\0');
    std::mt19937 rng(5);
    for (char& c : junk) c = static_cast<char>(rng() & 0xff);
    std::ofstream(p, std::ios::binary | std::ios::trunc) << junk;
}

struct DamageCase {
    const char* name;
    std::function<void(const std::string&)> damage;
};

class RecoveryTest : public BackupTest, public ::testing::WithParamInterface<DamageCase> {};

// The newest backup is itself damaged: the one before it is restored, and the player hears of it.
TEST_P(RecoveryTest, DamagedStoreIsMovedAsideAndTheNewestGoodBackupRestored) {
    for (int coins = 10; coins <= 13; ++coins) StartAndPlay(std::to_string(coins));
    const std::vector<BackupInfo> before = Storage::ListBackups(backups);
    ASSERT_EQ(before.size(), 3u);
    Garbage(before[0].path);
    GetParam().damage(path);
    const std::string damaged = ReadAll(path);
    errors.clear();

    Storage s;
    ASSERT_TRUE(OpenWithBackups(s));
    EXPECT_EQ(s.LastOutcome(), Storage::Outcome::Restored);
    ASSERT_NE(s.RestoredBackup(), nullptr);
    EXPECT_EQ(s.RestoredBackup()->path, before[1].path);
    EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "11");
    EXPECT_EQ(s.Settings().GetString("Setting.Language"), "English");
    EXPECT_EQ(ReadAll(s.MovedAsidePath()), damaged);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("restored the backup '" + before[1].path + "'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("skipped the damaged backup '" + before[0].path + "'"), std::string::npos) << errors[0];
    // The restored store is the real store again: what is set now persists, and the next start is clean.
    s.Prefs().SetString("Fish_CoinCount", "12");
    s.Close();
    errors.clear();
    Storage again;
    ASSERT_TRUE(OpenWithBackups(again));
    EXPECT_EQ(again.LastOutcome(), Storage::Outcome::Opened);
    EXPECT_EQ(again.Prefs().GetString("Fish_CoinCount"), "12");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Damage, RecoveryTest,
                         ::testing::Values(DamageCase{"RandomBytes", Garbage},
                                           DamageCase{"Truncated",
                                                      [](const std::string& p) { fs::resize_file(p, 1000); }},
                                           DamageCase{"Empty", [](const std::string& p) { fs::resize_file(p, 0); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kill in the very first open leaves an empty file: without backups that is just a new store.
TEST_F(BackupTest, AnEmptyFileWithoutBackupsIsANewStore) {
    std::ofstream(path, std::ios::binary).flush();
    ASSERT_EQ(fs::file_size(path), 0u);
    Storage s;
    ASSERT_TRUE(OpenWithBackups(s));
    EXPECT_EQ(s.LastOutcome(), Storage::Outcome::Opened);
    EXPECT_TRUE(s.MovedAsidePath().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A kill in the middle of a restore: after the damaged file went aside, the finished copy is the
// store; a copy still beside the store was never finished and goes.
TEST_F(BackupTest, ARestoreCutShortIsFinishedOrUndoneAtTheNextOpen) {
    StartAndPlay("31");
    StartAndPlay("32");
    const std::string copy = path + ".restoring";
    fs::copy_file(Storage::ListBackups(backups).front().path, copy);
    fs::rename(path, path + ".corrupt-x");
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    errors.clear();
    {
        Storage s;
        ASSERT_TRUE(OpenWithBackups(s));
        EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "31");
        EXPECT_TRUE(Contains(errors, "finished a restore that was cut short"));
    }
    EXPECT_FALSE(fs::exists(copy));

    std::ofstream(copy, std::ios::binary) << "half a copy";
    Storage s;
    ASSERT_TRUE(OpenWithBackups(s));
    EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "31");
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(BackupTest, WithoutAGoodBackupADamagedStoreStartsFresh) {
    StartAndPlay("1");
    StartAndPlay("2");
    for (const BackupInfo& b : Storage::ListBackups(backups)) Garbage(b.path);
    Garbage(path);
    errors.clear();
    Storage s;
    ASSERT_TRUE(OpenWithBackups(s));
    EXPECT_EQ(s.LastOutcome(), Storage::Outcome::Fresh);
    EXPECT_EQ(s.RestoredBackup(), nullptr);
    EXPECT_TRUE(s.Prefs().Keys().empty());
    EXPECT_TRUE(Contains(errors, "no backup was good")) << errors.front();
}

// A store written by a newer version: read nothing from it, write nothing to it, move nothing.
TEST_F(BackupTest, StoreFromANewerLayoutIsLeftUntouchedAndTheRunIsInMemory) {
    StartAndPlay("40");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version = 7", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = ReadAll(path);
    const auto backupsBefore = Storage::ListBackups(backups).size();
    errors.clear();
    {
        Storage s;
        EXPECT_FALSE(OpenWithBackups(s));
        EXPECT_EQ(s.LastOutcome(), Storage::Outcome::InMemory);
        EXPECT_TRUE(s.MovedAsidePath().empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("newer version"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("layout 7"), std::string::npos) << errors[0];
        s.Prefs().SetString("Fish_CoinCount", "1");
        s.CommitFrame();
    }
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(Storage::ListBackups(backups).size(), backupsBefore);
}

TEST_F(BackupTest, ReadOnlyStoreShowsItsValuesAndIsNeverWritten) {
    StartAndPlay("55");
    const std::string bytes = ReadAll(path);
    errors.clear();
    FaultVfs vfs;
    FaultVfs::readOnly = true;
    Storage s;
    EXPECT_FALSE(OpenWithBackups(s));
    EXPECT_EQ(s.LastOutcome(), Storage::Outcome::InMemory);
    EXPECT_TRUE(s.MovedAsidePath().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("read-only"), std::string::npos) << errors[0];
    EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "55");
    s.Prefs().SetString("Fish_CoinCount", "56");
    EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "56");
    s.Close();
    FaultVfs::readOnly = false;
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'"), "55");
}

// A full disk: the game goes on from its caches, the file keeps what was committed before, the
// failure is said once, and the store never claims the frame was saved.

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST_F(BackupTest, FullDiskKeepsTheCommittedDataAndNeverCountsAFailedFrameAsSaved) {
    FaultVfs vfs;
    Storage s;
    ASSERT_TRUE(OpenWithBackups(s));
    s.Prefs().SetString("Fish_CoinCount", "100");
    s.Prefs().SetInt("HurtLevel", 2);
    s.CommitFrame();
    ASSERT_FALSE(s.HasUnsavedChanges());

    FaultVfs::diskFull = true;
    for (int frame = 0; frame < 5; ++frame) {
        s.Prefs().SetString("Fish_CoinCount", std::to_string(200 + frame));
        s.Prefs().SetInt("HurtLevel", 3);
        s.CommitFrame();
        EXPECT_TRUE(s.HasUnsavedChanges());
    }
    EXPECT_EQ(s.Prefs().GetString("Fish_CoinCount"), "204");
    ASSERT_EQ(errors.size(), 1u);  // said once, not every frame
    EXPECT_NE(errors[0].find("full"), std::string::npos) << errors[0];
    FaultVfs::diskFull = false;
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'"), "100");
    EXPECT_EQ(RawQuery(path, "PRAGMA integrity_check"), "ok");

    // Space again: the next commit writes everything the full frames held.
    s.CommitFrame();
    EXPECT_FALSE(s.HasUnsavedChanges());
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'"), "204");
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'HurtLevel'"), "3");
}

TEST_F(BackupTest, ClosingOnAFullDiskSaysTheLastChangesWereNotSaved) {
    FaultVfs vfs;
    {
        Storage s;
        ASSERT_TRUE(OpenWithBackups(s));
        s.Prefs().SetString("Fish_CoinCount", "100");
        s.CommitFrame();
        FaultVfs::diskFull = true;
        s.Prefs().SetString("Fish_CoinCount", "300");
    }
    FaultVfs::diskFull = false;
    EXPECT_TRUE(Contains(errors, "could not be saved"));
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'Fish_CoinCount'"), "100");
}

}  // namespace
}  // namespace tw::test
