// Export and import of the save on disk, and the checks on the game's own keys.
#include <gtest/gtest.h>

#include "core/SaveTransfer.h"
#include "engine/Prefs.h"
#include "engine/SaveFile.h"
#include "support/TempDir.h"

namespace tw::test {
namespace {

using game::CheckGameKeys;

// Puts one key at a time into an otherwise empty save and expects either no problem or exactly
// one, which names the key and gives the reason.
TEST(GameKeys, KnownKeysMustHoldWhatTheGameReads) {
    struct Case {
        const char* key;
        KeyValueStore::Value value;
        const char* problem;  // empty: fine
    };
    // Coins may be text or integer, since they can outgrow 64 bits, while level keys accept
    // integer rows only. The diamond case, 1 << 40 = 1099511627776, fits the 64-bit row but not a
    // 32-bit int. A numbered key is checked when its suffix is a number, so CannonLevel_11 is
    // checked and CannonLevel_x is not.
    const Case cases[] = {
        {"Fish_CoinCount", std::string("12345678901234567890123"), ""},
        {"Fish_CoinCount", std::int64_t{40}, ""},
        {"Fish_CoinCount", std::string("12abc"), "is '12abc', which is not a whole number"},
        {"Fish_CoinCount", std::int64_t{-4}, "is negative"},
        {"BM_TotalScore", 1.5, "must be a text row holding a whole number"},
        {"HurtLevel", std::int64_t{3}, ""},
        {"HurtLevel", std::string("3"), "must be an integer row"},
        {"Fish_DiamondCount", std::int64_t{1} << 40, "outside the range of a whole number"},
        {"CannonLevel_11", std::int64_t{2}, ""},
        {"CannonLevel_11", KeyValueStore::Other{}, "must be an integer row"},
        {"SlotAdTimes3", 2.0, "must be an integer row"},
        {"EarningSetTime", std::string("2024-03-10 12:00:00"), ""},
        {"EarningSetTime", std::string("yesterday"), "which is not a date and time"},
        {"ChapterFailedTime_101", std::int64_t{5}, "must be a text row holding a date and time"},
        // Not the game's keys: any value is the row's own business.
        {"CannonLevel_x", std::string("anything"), ""},
        {"Fish_CoinCount.corrupt-20240310-120000", std::string("12abc"), ""},
        {"SomethingElse", KeyValueStore::Other{false, "\x01"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SaveData d;
        d.prefs[c.key] = c.value;
        const std::vector<std::string> problems = CheckGameKeys(d);
        if (std::string(c.problem).empty()) {
            // The streamed message is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Has to stop the test on a mismatch, because the next lines index the first element.
            ASSERT_EQ(problems.size(), 1u);
            // rfind with position 0 is a starts-with test. For HurtLevel the message must begin
            // with "prefs key 'HurtLevel' ", and the reason may follow anywhere.
            EXPECT_EQ(problems[0].rfind(std::string("prefs key '") + c.key + "' ", 0), 0u) << problems[0];
            EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        }
    }
}

class SaveTransferTest : public ::testing::Test {
protected:
    std::string Store() const { return (data / "save.db").string(); }
    // The store as a start of the game would leave it.
    void MakeStore(const std::string& coins) {
        // The store is local, so it is closed on return and the file can then be read, exported or
        // replaced. Errors reported while opening count as test failures.
        Storage s;
        ASSERT_TRUE(s.Open(Store(), [](const std::string& e) { ADD_FAILURE() << e; }));
        s.Prefs().SetString("Fish_CoinCount", coins);
        s.Prefs().SetInt("HurtLevel", 4);
        // 0.25 is exact in binary, so it compares equal after passing through the database and
        // JSON.
        s.Settings().SetFloat("Setting.MusicVolume", 0.25f);
    }
    // Reads the file directly, without a live store. The check is an EXPECT because gtest's ASSERT
    // macros can't be used in a function that returns a value; after a failure the caller gets
    // whatever was filled in.
    SaveData Read() const {
        SaveData d;
        std::string why;
        EXPECT_TRUE(Storage::ReadFile(Store(), d, &why)) << why;
        return d;
    }

    // Declared first because the two paths below are built from it.
    TempDir tmp{"transfer"};
    fs::path data = tmp / "data";
    std::string file = (tmp / "save.json").string();
};

TEST_F(SaveTransferTest, ImportReplacesTheWholeStoreAndBacksUpTheOldOne) {
    MakeStore("900");
    std::string error, backup;
    ASSERT_TRUE(game::ExportSave(data.string(), file, &error)) << error;
    const SaveData exported = Read();

    // Play on: the import brings the exported state back, and nothing of the later one stays.
    {
        // The inner block closes this store before the import replaces the file.
        Storage s;
        ASSERT_TRUE(s.Open(Store()));
        s.Prefs().SetString("Fish_CoinCount", "5");
        // LaserLevel isn't in the export, so it tells replacing from merging: after the import
        // coins go from 5 back to 900 and this key must be gone.
        s.Prefs().SetInt("LaserLevel", 2);
    }
    // Taken just before the import, as this is the state the backup has to hold.
    const SaveData later = Read();
    ASSERT_TRUE(game::ImportSave(data.string(), file, &error, &backup)) << error;
    EXPECT_EQ(Read(), exported);
    ASSERT_FALSE(backup.empty());
    EXPECT_EQ(fs::path(backup).parent_path(), data / "backups");
    SaveData kept;
    ASSERT_TRUE(Storage::ReadFile(backup, kept, &error)) << error;
    EXPECT_EQ(kept, later);
}

TEST_F(SaveTransferTest, ARefusedImportChangesNothingAndSaysWhy) {
    MakeStore("900");
    const SaveData before = Read();
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Each text is refused for a different reason: a format number above the supported one, valid
    // JSON with a bad game value, and JSON cut off after 40 characters.
    const Case cases[] = {
        {"NewerFormat", "{\"format\": 3, \"prefs\": {}, \"settings\": {}}", "save format 3, newer than format 1"},
        {"BadCoins",
         "{\"format\": 1, \"prefs\": {\"Fish_CoinCount\": {\"type\": \"text\", \"value\": \"lots\"}}, "
         "\"settings\": {}}",
         "prefs key 'Fish_CoinCount' is 'lots', which is not a whole number"},
        {"Truncated", SaveToJson(before).substr(0, 40), "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(file, c.text);
        std::string error, backup;
        EXPECT_FALSE(game::ImportSave(data.string(), file, &error, &backup));
        // The message must start with the path of the import file, so the player can tell which
        // file was refused.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(Read(), before);
        // No backup directory means the file was rejected before any work on the store began.
        EXPECT_FALSE(fs::exists(data / "backups"));
    }
    std::string error, backup;
    EXPECT_FALSE(game::ImportSave(data.string(), (tmp / "missing.json").string(), &error, &backup));
    EXPECT_NE(error.find("missing.json: not a file"), std::string::npos) << error;
}

TEST_F(SaveTransferTest, ExportNeedsAStoreAndNeverChangesIt) {
    std::string error;
    // Nothing has created a store yet. Export must fail without leaving an empty database or an
    // output file behind.
    EXPECT_FALSE(game::ExportSave(data.string(), file, &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(data / "save.db"));
    EXPECT_FALSE(fs::exists(file));

    MakeStore("77");
    const SaveData before = Read();
    ASSERT_TRUE(game::ExportSave(data.string(), file, &error)) << error;
    EXPECT_EQ(Read(), before);
    EXPECT_FALSE(fs::exists(data / "backups"));
    SaveData parsed;
    // Parses the export with the importer's own parser, so equality shows that both sections,
    // value types included, survive the round trip.
    ASSERT_TRUE(game::ParseSaveImport(ReadFile(file), file, parsed, &error)) << error;
    EXPECT_EQ(parsed, before);
}

}  // namespace
}  // namespace tw::test
