/*
 * Exercises a Storage against a real SQLite file in a fresh folder for each test. Changes go in
 * through the Prefs and Settings stores, and the result is checked both through the same object
 * and through RawQuery, whose separate connection sees only committed data. Many tests then open
 * the file again with a new Storage, so the earlier one must be closed or out of scope by then;
 * that is what the inner blocks are for. The later tests damage the file or make its path unusable
 * before opening, and check what Open returns, reports and leaves on disk. All errors land in the
 * fixture's one list, so the expected counts cover everything since the test began or last cleared
 * it.
 */
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "StoreTestUtil.h"

namespace tw::test {
namespace {

using StorageTest = StoreDir;

// One value to store and how to recognise it again. The set function runs once, while check runs
// twice, first on the store that took the value and then on a reopened one, so check must not
// change anything or depend on the other cases.
struct TypedCase {
    std::string key;
    std::string sqlType;  // typeof(value) on disk
    std::function<void(KeyValueStore&)> set;
    std::function<void(const KeyValueStore&)> check;
};

std::vector<TypedCase> TypedCases() {
    // The explicit length 3 keeps the byte after the NUL; built from the literal alone, the string
    // would end at the NUL and hold just "a".
    const std::string nul("a\0b", 3);
    return {
        {"Fish_DiamondCount", "integer", [](auto& s) { s.SetInt("Fish_DiamondCount", -1); },
         [](const auto& s) { EXPECT_EQ(s.GetInt("Fish_DiamondCount", 7), -1); }},
        {"IntMax", "integer", [](auto& s) { s.SetInt("IntMax", INT_MAX); },
         [](const auto& s) { EXPECT_EQ(s.GetInt("IntMax"), INT_MAX); }},
        {"IntMin", "integer", [](auto& s) { s.SetInt("IntMin", INT_MIN); },
         [](const auto& s) { EXPECT_EQ(s.GetInt("IntMin"), INT_MIN); }},
        {"Setting.MusicVolume", "real", [](auto& s) { s.SetFloat("Setting.MusicVolume", 0.3f); },
         [](const auto& s) { EXPECT_EQ(s.GetFloat("Setting.MusicVolume", 1.0f), 0.3f); }},
        // A whole float stays REAL: the column has no affinity that would fold it into an integer.
        {"WholeFloat", "real", [](auto& s) { s.SetFloat("WholeFloat", 2.0f); },
         [](const auto& s) {
             // The value is whole, yet GetInt must not convert it: it returns the default -5, not
             // 2.
             EXPECT_EQ(s.GetFloat("WholeFloat"), 2.0f);
             EXPECT_EQ(s.GetInt("WholeFloat", -5), -5);
         }},
        {"Tiny", "real", [](auto& s) { s.SetFloat("Tiny", -1.17549435e-38f); },
         [](const auto& s) { EXPECT_EQ(s.GetFloat("Tiny"), -1.17549435e-38f); }},
        {"Inf", "real", [](auto& s) { s.SetFloat("Inf", std::numeric_limits<float>::infinity()); },
         [](const auto& s) { EXPECT_EQ(s.GetFloat("Inf"), std::numeric_limits<float>::infinity()); }},
        {"VibrateOn", "integer", [](auto& s) { s.SetBool("VibrateOn", false); },
         [](const auto& s) {
             // The defaults are chosen to differ from the stored value: a lost key would give true
             // here and 9 below, so only a row that really holds 0 passes both lines.
             EXPECT_FALSE(s.GetBool("VibrateOn", true));
             EXPECT_EQ(s.GetInt("VibrateOn", 9), 0);
         }},
        {"GameReviewed", "integer", [](auto& s) { s.SetBool("GameReviewed", true); },
         [](const auto& s) {
             EXPECT_TRUE(s.GetBool("GameReviewed"));
             EXPECT_EQ(s.GetInt("GameReviewed"), 1);
         }},
        {"Fish_CoinCount", "text", [](auto& s) { s.SetString("Fish_CoinCount", "123456789012345678901234567890"); },
         [](const auto& s) { EXPECT_EQ(s.GetString("Fish_CoinCount"), "123456789012345678901234567890"); }},
        {"Setting.Language", "text", [](auto& s) { s.SetString("Setting.Language", "\xE7\xB9\x81\xE9\xAB\x94"); },
         [](const auto& s) { EXPECT_EQ(s.GetString("Setting.Language"), "\xE7\xB9\x81\xE9\xAB\x94"); }},
        {"Empty", "text", [](auto& s) { s.SetString("Empty", ""); },
         [](const auto& s) {
             EXPECT_TRUE(s.HasKey("Empty"));
             EXPECT_EQ(s.GetString("Empty", "def"), "");
         }},
        {"WithNul", "text", [nul](auto& s) { s.SetString("WithNul", nul); },
         [nul](const auto& s) { EXPECT_EQ(s.GetString("WithNul"), nul); }},
        // Keys come from game data: quotes and SQL in them are just characters.
        {"x'); DROP TABLE prefs;--", "integer", [](auto& s) { s.SetInt("x'); DROP TABLE prefs;--", 42); },
         [](const auto& s) { EXPECT_EQ(s.GetInt("x'); DROP TABLE prefs;--"), 42); }},
        {"", "integer", [](auto& s) { s.SetInt("", 5); }, [](const auto& s) { EXPECT_EQ(s.GetInt(""), 5); }},
    };
}

// Takes all cases through one file together: set, check before the commit, check the type on disk,
// then check again after a reopen. Since the cases share a table, their keys must be distinct, or
// the later set would replace the earlier one and the final key count would fall short.
TEST_F(StorageTest, ValuesRoundTripWithTheirTypesAcrossReopen) {
    const auto cases = TypedCases();
    {
        Storage s;
        ASSERT_TRUE(OpenStore(s));
        for (const auto& c : cases) c.set(s.Prefs());
        // A separate loop after all the sets, so a later key that disturbed an earlier one would
        // show up here.
        for (const auto& c : cases) {
            SCOPED_TRACE("cached " + c.key);
            c.check(s.Prefs());
        }
        s.CommitFrame();
    }
    // The key is passed as a bound parameter, so the one containing quotes and SQL needs no
    // escaping.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RawQuery(path, "SELECT typeof(value) FROM prefs WHERE key = ?1", c.key), c.sqlType);
    }
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    for (const auto& c : cases) {
        SCOPED_TRACE("reopened " + c.key);
        c.check(s.Prefs());
    }
    EXPECT_EQ(s.Prefs().Keys().size(), cases.size());
    EXPECT_TRUE(errors.empty()) << errors.front();
    // WAL mode is recorded in the database file, which is why a new connection that never asked
    // for it still reports it.
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal");
}

// A getter answers only for its own stored type and otherwise returns the caller's default, with
// no conversion. For example, "s" holds the text "7", but GetInt gives -1, and "i" holds 3, but
// GetFloat gives -1. Bool is the exception, as it is stored as an integer and reads one.
TEST_F(StorageTest, ReadOfAnotherTypeOrAbsentKeyReturnsTheDefault) {
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    KeyValueStore& p = s.Prefs();
    p.SetInt("i", 3);
    p.SetFloat("f", 1.5f);
    p.SetString("s", "7");
    p.SetBool("b", true);

    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetInt("missing", -1), -1);
    EXPECT_EQ(p.GetFloat("i", -1), -1);
    EXPECT_EQ(p.GetFloat("s", -1), -1);
    EXPECT_EQ(p.GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(p.GetString("i", "d"), "d");
    EXPECT_EQ(p.GetString("f", "d"), "d");
    EXPECT_EQ(p.GetString("missing", "d"), "d");
    EXPECT_TRUE(p.GetBool("f", true));
    EXPECT_FALSE(p.GetBool("s", false));
    EXPECT_TRUE(p.GetBool("missing", true));
    EXPECT_TRUE(p.GetBool("i"));  // any non-zero INTEGER is true
    EXPECT_FALSE(p.HasKey("missing"));
    EXPECT_FALSE(p.HasKey("I"));  // keys are case-sensitive

    // A set of another type replaces the value and its stored type.
    p.SetString("i", "now text");
    // Read before the commit, so the change of type has to take effect in the running store at
    // once, not just on disk.
    EXPECT_EQ(p.GetInt("i", -1), -1);
    s.CommitFrame();
    EXPECT_EQ(RawQuery(path, "SELECT typeof(value) FROM prefs WHERE key = 'i'"), "text");
}

TEST_F(StorageTest, IntegersOutsideIntRangeWrittenByOthersReadAsDefault) {
    {
        // Opening once creates the tables that the raw INSERT below needs; the block closes this
        // store before the other connection writes.
        Storage s;
        ASSERT_TRUE(OpenStore(s));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // These rows hold values that the typed setters can't produce, so they have to be written with
    // plain SQL. The INSERT names no columns and therefore relies on prefs having exactly two, key
    // first.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('big', 4294967296), ('blob', x'00ff'),"
                           "('null', NULL), ('huge', 1e300)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Storage s;
    ASSERT_TRUE(OpenStore(s));
    // 4294967296 is 2^32, whose low 32 bits are all zero. A truncating read would give 0 here and
    // false on the next line; the expected -1 and true require a range check for int and a test of
    // the full value for bool.
    EXPECT_EQ(s.Prefs().GetInt("big", -1), -1);
    EXPECT_TRUE(s.Prefs().GetBool("big"));
    // 1e300 is a valid double but far above the largest float, about 3.4e38, so the default comes
    // back instead of infinity.
    EXPECT_EQ(s.Prefs().GetFloat("huge", -1), -1);
    for (const char* key : {"blob", "null"}) {
        // A row whose type no getter can return still counts as a present key, and the deletion
        // below must work on it as well.
        EXPECT_TRUE(s.Prefs().HasKey(key));
        EXPECT_EQ(s.Prefs().GetString(key, "d"), "d");
    }
    s.Prefs().DeleteKey("blob");
    s.Close();
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs WHERE key = 'blob'"), "0");
}

TEST_F(StorageTest, DeleteKeyAndDeleteAllPersistAndStayInTheirTable) {
    {
        Storage s;
        ASSERT_TRUE(OpenStore(s));
        for (const char* key : {"SlotIsUnlock_5", "CannonLevel_0", "HurtLevel"}) s.Prefs().SetInt(key, 1);
        s.Settings().SetInt("HurtLevel", 2);  // same key, other table
        s.Prefs().DeleteKey("CannonLevel_0");
        // Deleting a key that was never set has to be harmless: the test ends by requiring an
        // empty error list.
        s.Prefs().DeleteKey("NeverSet");
        EXPECT_FALSE(s.Prefs().HasKey("CannonLevel_0"));
        EXPECT_EQ(s.Prefs().GetInt("CannonLevel_0", -3), -3);
        s.Settings().DeleteKey("SlotIsUnlock_5");  // absent there: prefs keep theirs
        s.CommitFrame();
    }
    {
        Storage s;
        ASSERT_TRUE(OpenStore(s));
        // The vectors are compared in order. SlotIsUnlock_5 was set first but is expected last, so
        // Keys must return the names sorted, not in order of insertion.
        EXPECT_EQ(s.Prefs().Keys(), (std::vector<std::string>{"HurtLevel", "SlotIsUnlock_5"}));
        EXPECT_EQ(s.Prefs().GetInt("HurtLevel"), 1);
        EXPECT_EQ(s.Settings().GetInt("HurtLevel"), 2);
        // No commit is called in this block, so the clear and the set after it reach the file only
        // through the store's destruction. Their order matters: if the clear were applied last,
        // AfterClear would be lost.
        s.Prefs().DeleteAll();
        EXPECT_TRUE(s.Prefs().Keys().empty());
        s.Prefs().SetInt("AfterClear", 1);  // same frame as the clear
    }
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    EXPECT_EQ(s.Prefs().Keys(), (std::vector<std::string>{"AfterClear"}));
    EXPECT_EQ(s.Settings().Keys(), (std::vector<std::string>{"HurtLevel"}));
    EXPECT_TRUE(errors.empty());
}

// Sets are visible to another reader only once their frame commits; Save, CommitNow and Close
// commit at once.
TEST_F(StorageTest, FrameTransactionBecomesVisibleAtCommit) {
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    const std::string q = "SELECT value FROM prefs WHERE key = 'Fish_CurrentLevel'";
    const std::string qs = "SELECT value FROM settings WHERE key = 'Setting.SoundMuted'";

    s.Prefs().SetInt("Fish_CurrentLevel", 2);
    s.Settings().SetBool("Setting.SoundMuted", true);
    EXPECT_EQ(RawQuery(path, q), "<none>");
    s.CommitFrame();
    EXPECT_EQ(RawQuery(path, q), "2");
    EXPECT_EQ(RawQuery(path, qs), "1");

    s.Prefs().SetInt("Fish_CurrentLevel", 3);
    EXPECT_EQ(RawQuery(path, q), "2");
    s.Settings().Save();  // commits the prefs set too: one transaction for the file
    EXPECT_EQ(RawQuery(path, q), "3");

    s.Prefs().SetInt("Fish_CurrentLevel", 4);
    s.CommitNow();
    EXPECT_EQ(RawQuery(path, q), "4");

    s.Prefs().SetInt("Fish_CurrentLevel", 5);
    s.Close();
    EXPECT_EQ(RawQuery(path, q), "5");
    EXPECT_FALSE(s.IsOpen());
}

TEST_F(StorageTest, CreatesTheDataFolder) {
    // Must be changed before OpenStore, which reads the member. Neither a nor b exists yet, and
    // SQLite doesn't create parent folders, so Open has to make both levels.
    path = (dir / "a" / "b" / "save.db").string();
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    s.Prefs().SetInt("k", 1);
    s.Close();
    EXPECT_EQ(RawQuery(path, "SELECT value FROM prefs WHERE key = 'k'"), "1");
}

TEST_F(StorageTest, NaNIsRefusedAndTheOldValueStays) {
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    s.Settings().SetFloat("Setting.MusicVolume", 0.5f);
    // SQLite stores a bound NaN as NULL, which would wipe out the 0.5. The store must therefore
    // refuse it before it gets that far and name the key in its one error.
    s.Settings().SetFloat("Setting.MusicVolume", std::nanf(""));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Setting.MusicVolume"), std::string::npos);
    EXPECT_EQ(s.Settings().GetFloat("Setting.MusicVolume"), 0.5f);
    s.Close();
    EXPECT_EQ(RawQuery(path, "SELECT value FROM settings WHERE key = 'Setting.MusicVolume'"), "0.5");
}

// A write refused by SQLite (here: another process holds the write lock) must not leave a hole:
// the frame is redone from the caches once writing works again.
TEST_F(StorageTest, RefusedWriteIsRewrittenOnceTheFileIsFree) {
    Storage s;
    ASSERT_TRUE(OpenStore(s));
    s.Prefs().SetInt("Fish_DiamondCount", 1);
    s.CommitFrame();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Holds the write lock until the COMMIT below, so everything s tries to write in between is
    // refused, while its in-memory values keep changing.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    s.Prefs().SetInt("Fish_DiamondCount", 2);
    s.Prefs().SetString("Fish_CoinCount", "500");
    s.Prefs().DeleteAll();
    s.Prefs().SetInt("HurtLevel", 3);
    s.CommitFrame();
    EXPECT_EQ(errors.size(), 1u);  // reported once, not per set
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Nothing new is set before this call, so the commit itself must bring the file up to date.
    // The row with 1 from the first frame has to go too, because DeleteAll was among the refused
    // changes; HurtLevel=3 is all that may remain.
    s.CommitFrame();
    EXPECT_EQ(RawQuery(path, "SELECT group_concat(key || '=' || value) FROM prefs"), "HurtLevel=3");
    EXPECT_EQ(s.Prefs().Keys(), (std::vector<std::string>{"HurtLevel"}));
}

// --- damaged and unusable files ---------------------------------------------------------------

void WriteBytesAt(const std::string& file, std::streamoff offset, const std::string& bytes) {
    // Opening for both input and output keeps the existing content and fails if the file is
    // missing, so only the bytes at the offset are overwritten.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f) << file;
    f.seekp(offset);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAll(const std::string& file) {
    std::ifstream f(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// One way to ruin a closed store file. The name becomes part of the test's name, so GoogleTest
// requires it to be unique and free of spaces and punctuation.
struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
};

// StoreDir derives from the plain Test class, so the parameter support that provides GetParam has
// to be mixed in separately.
class DamagedStoreTest : public StoreDir, public ::testing::WithParamInterface<DamageCase> {};

// Fills and closes a store, damages its file, then expects Open to succeed with an empty store
// while the damaged file survives byte for byte under a new name. A last reopen proves that the
// replacement is an ordinary, lasting store.
TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreOpens) {
    {
        Storage s;
        ASSERT_TRUE(OpenStore(s));
        // Enough rows for several pages, so damage past the first page hits a b-tree page.
        for (int i = 0; i < 400; ++i) s.Prefs().SetString("CannonLevel_" + std::to_string(i), std::string(40, 'x'));
        s.Settings().SetString("Setting.Language", "English");
    }
    // Guards the damage cases, which need a file of several pages. The 400 values of 40 bytes make
    // 16000 bytes, and the keys and their index take it past 16384.
    ASSERT_GT(fs::file_size(path), 4u * 4096u);
    GetParam().damage(path);
    // Taken after the damage and before the open, because Open moves the file away from this path.
    const std::string damaged = ReadAll(path);

    Storage s;
    EXPECT_TRUE(OpenStore(s));
    EXPECT_TRUE(s.IsOpen());
    const std::string aside = s.MovedAsidePath();
    ASSERT_FALSE(aside.empty());
    // rfind with position 0 can match only at the start, so this is a prefix test: the moved file
    // stays in the same folder, next to the original.
    EXPECT_EQ(aside.rfind(path + ".corrupt-", 0), 0u) << aside;
    EXPECT_EQ(ReadAll(aside), damaged);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside), std::string::npos) << errors[0];

    EXPECT_TRUE(s.Prefs().Keys().empty());
    EXPECT_TRUE(s.Settings().Keys().empty());
    s.Prefs().SetInt("Fish_CurrentLevel", 2);
    s.Close();

    // The list still holds the report about the damage, which would hide whether the second open
    // is silent.
    errors.clear();
    Storage again;
    ASSERT_TRUE(OpenStore(again));
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_TRUE(again.MovedAsidePath().empty());
    EXPECT_EQ(again.Prefs().GetInt("Fish_CurrentLevel"), 2);
}

// The cases range from an unreadable file to one that is only inconsistent. With 4096-byte pages,
// the second case writes from byte 8200, inside the third page, and leaves the file header intact;
// the truncated file keeps 5096 bytes, one whole page and part of the next.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"GarbageOverTheWholeFile",
                   [](const std::string& p) {
                       std::string junk(fs::file_size(p), '\0');
                       // The first byte is 13 and the next 252, so the header no longer identifies
                       // a SQLite database. The step 7919 is odd, so all 256 byte values occur
                       // before the pattern repeats.
                       for (std::size_t i = 0; i < junk.size(); ++i)
                           junk[i] = static_cast<char>((i * 7919 + 13) & 0xff);
                       WriteBytesAt(p, 0, junk);
                   }},
        DamageCase{"GarbageInsideTablePages",
                   [](const std::string& p) { WriteBytesAt(p, 2 * 4096 + 8, std::string(3000, '\x7f')); }},
        DamageCase{"Truncated", [](const std::string& p) { fs::resize_file(p, 4096 + 1000); }},
        DamageCase{"ForeignTableWithoutUniqueKey",
                   [](const std::string& p) {
                       fs::remove(p);
                       sqlite3* db = nullptr;
                       sqlite3_open(p.c_str(), &db);
                       // The result is well-formed SQLite with a prefs table of 400 rows, so a
                       // check of the pages alone would accept it; the file has to be rejected for
                       // its schema.
                       sqlite3_exec(db,
                                    "CREATE TABLE prefs(key, value);"
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
                                    "WHERE i < 400) INSERT INTO prefs SELECT i, randomblob(40) FROM n",
                                    nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                   }},
        // Pages that read fine, but the key index of prefs holds another table's keys: a lookup
        // by key misses rows that are there.
        DamageCase{"KeyIndexDisagreesWithItsTable",
                   [](const std::string& p) {
                       sqlite3* db = nullptr;
                       sqlite3_open(p.c_str(), &db);
                       // The copy has as many rows as prefs, but each key gains a "zz" prefix, so
                       // the two indexes match in size and share no key.
                       sqlite3_exec(db,
                                    "CREATE TABLE other(key TEXT PRIMARY KEY, value);"
                                    "INSERT INTO other SELECT 'zz' || key, value FROM prefs;",
                                    nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                       // Both root pages are read before either is changed, since the swap needs
                       // the two old numbers. SQLite gives the index behind a TEXT PRIMARY KEY
                       // this automatic name.
                       const std::string mine =
                           RawQuery(p, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_prefs_1'");
                       const std::string theirs =
                           RawQuery(p, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_other_1'");
                       sqlite3_open(p.c_str(), &db);
                       // SQLite refuses updates to sqlite_master unless writable_schema is on.
                       // Only the page numbers are exchanged; the index pages themselves stay
                       // untouched and readable.
                       const std::string swap =
                           "PRAGMA writable_schema = ON;"
                           "UPDATE sqlite_master SET rootpage = " +
                           theirs +
                           " WHERE name = 'sqlite_autoindex_prefs_1';"
                           "UPDATE sqlite_master SET rootpage = " +
                           mine +
                           " WHERE name = 'sqlite_autoindex_other_1';"
                           "PRAGMA writable_schema = OFF;";
                       sqlite3_exec(db, swap.c_str(), nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                       // Confirms that the damage is of the intended kind: quick_check passes and
                       // only integrity_check notices it. A store that relied on quick_check when
                       // opening would accept this file.
                       ASSERT_EQ(RawQuery(p, "PRAGMA quick_check"), "ok");
                       ASSERT_NE(RawQuery(p, "PRAGMA integrity_check"), "ok");
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorageTest, TwoDamagedFilesInOneSecondGetTheirOwnNames) {
    std::vector<std::string> asides;
    for (int i = 0; i < 2; ++i) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Open. On the second pass it overwrites the new store that the first pass left at the
        // same path.
        std::ofstream(path, std::ios::binary) << "definitely not a database, but long enough to be read";
        Storage s;
        ASSERT_TRUE(OpenStore(s));
        asides.push_back(s.MovedAsidePath());
    }
    ASSERT_NE(asides[0], asides[1]);
    // Different names alone are not enough: the first file must also still be there after the
    // second was moved.
    EXPECT_TRUE(fs::exists(asides[0]));
    EXPECT_TRUE(fs::exists(asides[1]));
}

// A path that cannot hold a file says nothing about any save: nothing is moved, the game runs on
// in memory.
TEST_F(StorageTest, UnusablePathReportsAndRunsInMemory) {
    // A regular file takes the place of a parent folder, so the folder can't be created and no
    // database can be opened below it.
    std::ofstream(dir / "file") << "a plain file where a folder should be";
    path = (dir / "file" / "save.db").string();
    Storage s;
    EXPECT_FALSE(OpenStore(s));
    EXPECT_FALSE(s.IsOpen());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_TRUE(s.MovedAsidePath().empty());
    EXPECT_EQ(ReadAll((dir / "file").string()), "a plain file where a folder should be");

    // The stores remain usable after a failed Open. The final count shows that commits without a
    // file add no further errors.
    s.Prefs().SetInt("Fish_DiamondCount", 9);
    s.CommitFrame();
    EXPECT_EQ(s.Prefs().GetInt("Fish_DiamondCount"), 9);
    EXPECT_EQ(errors.size(), 1u);
}

// Here the parent folder is fine but the path itself is a directory. Open must fail with one
// report and must not rename the directory as if it were a damaged save.
TEST_F(StorageTest, DirectoryInPlaceOfTheFileIsLeftAlone) {
    fs::create_directories(path);
    Storage s;
    EXPECT_FALSE(OpenStore(s));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(s.MovedAsidePath().empty());
}

}  // namespace
}  // namespace tw::test
