// The save as JSON: every row comes back with its type and bytes, and a file that is wrong in any
// way is refused with a message naming the file and the place.
#include <cmath>
#include <limits>

#include "engine/SaveFile.h"
#include "StoreTestUtil.h"

namespace tw::test {
namespace {

// Builds one save holding text, integer, real, blob and null rows, with values at the edges of
// what each can carry. NaN must stay out: the test compares saves with ==, and NaN is unequal even
// to itself, so a perfect round trip would fail.
SaveData EveryKindOfRow() {
    SaveData d;
    // Thirty digits don't fit in 64 bits, so a reader that turned number-like text into a number
    // would lose some.
    d.prefs["Fish_CoinCount"] = std::string("123456789012345678901234567890");
    d.prefs["Fish_DiamondCount"] = std::int64_t{-1};
    // Above 2^53 a double can't hold every integer: passed through one, 9223372036854775807 would
    // come back as 9223372036854775808.
    d.prefs["Big"] = std::numeric_limits<std::int64_t>::max();
    d.prefs["Small"] = std::numeric_limits<std::int64_t>::min();
    // Has to return as a double. An integer 2 would be another alternative of the variant and
    // compare unequal.
    d.prefs["WholeReal"] = 2.0;
    d.prefs["Third"] = 1.0 / 3.0;
    // JSON has no literal for infinity, so the two infinite rows need a spelling of their own.
    d.prefs["Inf"] = std::numeric_limits<double>::infinity();
    d.prefs["MinusInf"] = -std::numeric_limits<double>::infinity();
    // The length is explicit because building from the bare literal would stop at the NUL and keep
    // only "a".
    d.prefs["WithNul"] = std::string("a\0b", 3);
    // 0xff never occurs in UTF-8, so these bytes can't be written as a plain JSON string.
    d.prefs["NotUtf8"] = std::string("\xff\xfe\x80 latin1 \xe9");
    d.prefs["Empty"] = std::string();
    d.prefs["Blob"] = KeyValueStore::Other{false, std::string("\x00\x01\x02\xff", 4)};
    d.prefs["EmptyBlob"] = KeyValueStore::Other{false, ""};
    d.prefs["Null"] = KeyValueStore::Other{};
    d.settings["Setting.Language"] = std::string("\xE7\xB9\x81\xE9\xAB\x94");
    // The float widens to about 0.3000000119, not 0.3, so rounding to a few digits on the way out
    // would show up here.
    d.settings["Setting.MusicVolume"] = static_cast<double>(0.3f);
    return d;
}

TEST(SaveFile, EveryRowRoundTripsWithItsTypeAndTheTextIsStable) {
    const SaveData d = EveryKindOfRow();
    const std::string text = SaveToJson(d);
    SaveData back;
    std::string error;
    ASSERT_TRUE(SaveFromJson(text, "save.json", back, &error)) << error << "\n" << text;
    EXPECT_EQ(back, d);
    // Saving what was loaded must give the same bytes, so the output can't depend on how the rows
    // got into memory.
    EXPECT_EQ(SaveToJson(back), text);
    // Readable: the format first among sorted members, one row a few lines, real text kept as text.
    EXPECT_EQ(text.rfind("{\n  \"format\": 1,\n", 0), 0u) << text;
    // The quotes around the digits are part of the match: they prove the value was written as a
    // string, not a number.
    EXPECT_NE(text.find("\"value\": \"123456789012345678901234567890\""), std::string::npos);
    EXPECT_LT(text.find("\"Big\""), text.find("\"Blob\""));
}

struct BadFile {
    const char* name;
    // A std::string because many cases are joined at run time from pieces and `ok`.
    std::string text;
    std::string message;  // part of the error, after "in.json: "
};

TEST(SaveFile, AnythingWrongIsRefusedNamingTheFileAndThePlace) {
    // Both required tables, empty and without outer braces, so a case can put its own "format" in
    // front. With these in place, {"format": 2, ...} can only be refused for its number.
    const std::string ok = R"("prefs": {}, "settings": {})";
    // Some numbers sit just past a limit. 9223372036854775808 is one more than the largest signed
    // 64-bit value. 18446744073709551615 fits only unsigned: narrowed to signed it would become -1
    // and no longer look newer than format 1.
    const BadFile cases[] = {
        {"Syntax", "{\"format\": 1, \"prefs\": {\"a\": }", "not valid JSON"},
        {"SyntaxPosition", "{\n\"format\": 1,\n\"prefs\": {\"a\": {\"type\": \"text\", \"value\": \"x\"},,}}",
         "line 3"},
        {"NotAnObject", "[1, 2]", "is not a JSON object"},
        // Numbers no C++ type holds: the parser throws out_of_range, not a parse error.
        {"HugeInteger", "{\"format\": 1, \"prefs\": {\"a\": {\"type\": \"integer\", \"value\": -9223372036e854775808}}}",
         "number overflow"},
        {"HugeFormat", "{\"format\": 1e22224, " + ok + "}", "number overflow"},
        {"NoFormat", "{" + ok + "}", "has no whole-number \"format\""},
        {"FormatText", "{\"format\": \"1\", " + ok + "}", "has no whole-number \"format\""},
        {"NewerFormat", "{\"format\": 2, " + ok + "}", "save format 2, newer than format 1"},
        {"HugeFormat", "{\"format\": 18446744073709551615, " + ok + "}", "newer than format 1"},
        {"ZeroFormat", "{\"format\": 0, " + ok + "}", "unknown save format 0"},
        {"UnknownMember", "{\"format\": 1, \"extra\": 1, " + ok + "}", "unknown member \"extra\""},
        {"NoSettings", "{\"format\": 1, \"prefs\": {}}", "no \"settings\" object"},
        {"TableNotObject", "{\"format\": 1, \"prefs\": [], \"settings\": {}}", "no \"prefs\" object"},
        {"EmptyKey", "{\"format\": 1, \"prefs\": {\"\": {\"type\": \"null\"}}, \"settings\": {}}",
         "prefs: a key is empty"},
        {"DuplicateKey",
         "{\"format\": 1, \"prefs\": {\"HurtLevel\": {\"type\": \"integer\", \"value\": 1}, "
         "\"HurtLevel\": {\"type\": \"integer\", \"value\": 9}}, \"settings\": {}}",
         "'HurtLevel' is given twice"},
        {"UnknownType", "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"date\", \"value\": 1}}, \"settings\": {}}",
         "prefs key 'k' has the unknown type \"date\""},
        {"RowNotObject", "{\"format\": 1, \"prefs\": {}, \"settings\": {\"k\": 5}}",
         "settings key 'k' is not an object"},
        {"IntegerAsText",
         "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"integer\", \"value\": \"5\"}}, \"settings\": {}}",
         "prefs key 'k' is an integer row"},
        {"IntegerFraction",
         "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"integer\", \"value\": 1.5}}, \"settings\": {}}",
         "not a 64-bit whole number"},
        {"IntegerTooBig",
         "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"integer\", \"value\": 9223372036854775808}}, "
         "\"settings\": {}}",
         "not a 64-bit whole number"},
        {"RealNaNText",
         "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"real\", \"value\": \"nan\"}}, \"settings\": {}}",
         "is not a number"},
        {"TextNumber", "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"text\", \"value\": 5}}, \"settings\": {}}",
         "is not a string"},
        {"NoValue", "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"text\"}}, \"settings\": {}}", "has no \"value\""},
        {"BadBase64",
         "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"blob\", \"base64\": \"@@@=\"}}, \"settings\": {}}",
         "has no valid \"base64\""},
        {"ExtraRowMember", "{\"format\": 1, \"prefs\": {\"k\": {\"type\": \"null\", \"value\": 1}}, \"settings\": {}}",
         "has \"value\", which a null row does not take"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        SaveData out;
        // A row already present before the call, to show whether a refused load touches the
        // caller's data.
        out.prefs["untouched"] = std::int64_t{1};
        std::string error;
        EXPECT_FALSE(SaveFromJson(c.text, "in.json", out, &error));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(error.rfind("in.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Still one row: clearing `out` first would leave 0, and storing the first "HurtLevel"
        // before noticing the second would leave 2.
        EXPECT_EQ(out.prefs.size(), 1u);
    }
}

}  // namespace
}  // namespace tw::test
