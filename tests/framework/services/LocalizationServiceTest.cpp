/*
 * Tests the string dictionary, the language setting and dictionary loading. Strings are stored by
 * key, a key already present is refused, and a failed lookup returns the key with a marker. The
 * service relies on a plugged-in function to read dictionary text: that function adds strings
 * through the service and reports success by its return value. A requested load runs in
 * loc.Update(), and its result event reaches the subscribers in pool.Update().
 */
#include <gtest/gtest.h>

#include "framework/Events.h"
#include "framework/LocalizationService.h"
#include "FrameworkTestUtil.h"

namespace tw::fw {
namespace {

TEST(Localization, RawStringsWithFallback) {
    LocalizationService loc;
    EXPECT_TRUE(loc.AddRawString("Game.Title", "Tidewick"));
    EXPECT_FALSE(loc.AddRawString("Game.Title", "Other")) << "duplicates are refused";
    EXPECT_FALSE(loc.AddRawString("", "x"));
    EXPECT_EQ(loc.GetRawString("Game.Title"), "Tidewick");
    EXPECT_EQ(loc.GetRawString("Missing.Key"), "<NoKey>Missing.Key");
    EXPECT_TRUE(loc.AddRawString("Coins", "{0} coins, {1:D2}"));
    // D2 pads the number to at least two digits, so 7 becomes 07, while the plain {0} prints 5 as
    // it is.
    EXPECT_EQ(loc.GetString("Coins", {5, 7}), "5 coins, 07");
    // With the key missing there is no format to fill, so the argument is ignored and the marked
    // key comes back.
    EXPECT_EQ(loc.GetString("Nope", {1}), "<NoKey>Nope");
    EXPECT_TRUE(loc.RemoveRawString("Coins"));
    EXPECT_FALSE(loc.HasRawString("Coins"));
    loc.Clear();
    EXPECT_EQ(loc.DictionaryCount(), 0);
}

TEST(Localization, LanguageNamesAndCodes) {
    struct Case {
        const char* text;
        bool ok;
        Language expected;
    };
    // Names must match in case, so English works and english does not. Codes are looser: a bare zh
    // means simplified Chinese, and zh_tw, with an underscore and in lower case, is taken as
    // zh-TW.
    const Case cases[] = {
        {"English", true, Language::English},
        {"ChineseSimplified", true, Language::ChineseSimplified},
        {"ChineseTraditional", true, Language::ChineseTraditional},
        {"en", true, Language::English},
        {"zh", true, Language::ChineseSimplified},
        {"zh-CN", true, Language::ChineseSimplified},
        {"zh-TW", true, Language::ChineseTraditional},
        {"zh_tw", true, Language::ChineseTraditional},
        {"english", false, Language::Unspecified},
        {"Klingon", false, Language::Unspecified},
        {"", false, Language::Unspecified},
    };
    for (const Case& c : cases) {
        // Starts as the value expected for refused texts, so a failed parse must not leave another
        // language in it.
        Language l = Language::Unspecified;
        EXPECT_EQ(ParseLanguage(c.text, l), c.ok) << c.text;
        EXPECT_EQ(l, c.expected) << c.text;
    }
    // What LanguageName and LanguageCode give out must be readable by ParseLanguage, so for these
    // languages the two directions cannot drift apart.
    for (Language l : {Language::English, Language::ChineseSimplified, Language::ChineseTraditional}) {
        Language back = Language::Unspecified;
        EXPECT_TRUE(ParseLanguage(LanguageName(l), back));
        EXPECT_EQ(back, l);
        EXPECT_TRUE(ParseLanguage(LanguageCode(l), back));
        EXPECT_EQ(back, l);
    }
}

TEST(Localization, SwitchNotifiesOnRealChangesAndRejectsUnknownNames) {
    LocalizationService loc;
    std::vector<Language> heard;
    int id = loc.AddLanguageListener([&](Language l) { heard.push_back(l); });
    loc.SetLanguage(Language::ChineseSimplified);
    EXPECT_TRUE(loc.SetLanguage("English"));
    EXPECT_TRUE(loc.SetLanguage("en"));  // already English: no notice
    fwtest::LogCapture log;
    EXPECT_FALSE(loc.SetLanguage("Elvish"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Language 'Elvish' is not supported."));
    EXPECT_EQ(loc.GetLanguage(), Language::English) << "a rejected name keeps the language";
    EXPECT_STREQ(loc.LanguageName(), "English");
    loc.RemoveLanguageListener(id);
    // Changes the language once the listener is gone; a third entry in the list would mean that
    // the removal failed.
    loc.SetLanguage(Language::ChineseTraditional);
    EXPECT_EQ(heard, (std::vector<Language>{Language::ChineseSimplified, Language::English}));
}

TEST(Localization, ParseDictionaryGoesThroughThePluggedParser) {
    LocalizationService loc;
    fwtest::LogCapture log;
    EXPECT_FALSE(loc.ParseDictionary("A=1"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dictionary parser is not set."));
    // A toy "key=value" parser standing in for the game's XML one.
    int tag = 0;
    // The parser receives the service as owner and writes straight into it. The text A=1 splits at
    // index 1 into key A and value 1, and the result of AddRawString becomes the result of the
    // parse, which is how the repeated key fails ParseDictionary further down.
    loc.SetDictionaryParser([&](LocalizationService& owner, const std::string& text, const UserData& ud) {
        EXPECT_TRUE(ud.Is(&tag));
        auto eq = text.find('=');
        return eq != std::string::npos && owner.AddRawString(text.substr(0, eq), text.substr(eq + 1));
    });
    EXPECT_TRUE(loc.ParseDictionary("A=1", &tag));
    EXPECT_EQ(loc.GetRawString("A"), "1");
    EXPECT_FALSE(loc.ParseDictionary("A=2", &tag)) << "duplicate key";
    EXPECT_EQ(loc.GetRawString("A"), "1");
}

class DictionaryLoadTest : public fwtest::AssetRootTest {};

TEST_F(DictionaryLoadTest, LoadFiresResultEventsAndKeepsEarlierStrings) {
    Write("Game/Localization/Good.txt", "Hello=Hi\nBye=Later");
    Write("Game/Localization/Bad.txt", "Fine=Yes\nbroken line");
    EventPool pool;
    LocalizationService loc;
    loc.Init(&pool);
    // Takes one key=value pair per line and stops at the first line it cannot use. Lines before
    // that are already in the dictionary, and nothing takes them out again.
    loc.SetDictionaryParser([](LocalizationService& owner, const std::string& text, const UserData&) {
        std::size_t pos = 0;
        // In the good file the first newline is at index 8, so the first line is Hello=Hi and pos
        // moves to 9; no newline follows, so the rest is taken and the loop breaks. After a final
        // newline pos would equal the size and give one more, empty line, which counts as a
        // failure, so the good text ends without one.
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            auto eq = line.find('=');
            if (eq == std::string::npos || !owner.AddRawString(line.substr(0, eq), line.substr(eq + 1))) return false;
            if (end == std::string::npos) break;
            pos = end + 1;
        }
        return true;
    });
    int requester = 0;
    std::vector<std::string> results;
    pool.Subscribe<LoadDictionarySuccessEventArgs>(
        [&](const fw::EventSender&, const LoadDictionarySuccessEventArgs& e) {
            EXPECT_TRUE(e.UserData.Is(&requester));
            results.push_back("ok " + e.DictionaryName);
        });
    pool.Subscribe<LoadDictionaryFailureEventArgs>(
        [&](const fw::EventSender&, const LoadDictionaryFailureEventArgs& e) {
            EXPECT_TRUE(e.UserData.Is(&requester));
            results.push_back("fail " + e.DictionaryName + ": " + e.ErrorMessage);
        });
    // Both requests have the same priority, so the results are expected in this order.
    loc.LoadDictionary("Good", "Game/Localization/Good.txt", 100, &requester);
    loc.LoadDictionary("Bad", "Game/Localization/Bad.txt", 100, &requester);
    EXPECT_FALSE(loc.HasRawString("Hello"));
    loc.Update();
    pool.Update();
    // The parser returns only true or false, so the failure text can name the asset but not the
    // line that broke.
    EXPECT_EQ(results,
              (std::vector<std::string>{"ok Good", "fail Bad: Can not parse dictionary 'Game/Localization/Bad.txt'."}));
    EXPECT_EQ(loc.GetRawString("Bye"), "Later");
    EXPECT_EQ(loc.GetRawString("Fine"), "Yes") << "strings before the failure stay";
}

}  // namespace
}  // namespace tw::fw
