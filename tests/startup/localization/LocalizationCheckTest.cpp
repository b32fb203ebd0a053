// The localization part of the data check, on the shipped assets and on small broken roots.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/AssetRoots.h"
#include "core/DataTables/DRTips.h"
#include "engine/Assets.h"
#include "framework/TextLines.h"
#include "startup/LocalizationCheck.h"
#include "startup/LocalizationManager.h"

namespace tw::game::test {

namespace {

// The shipped term file's terms with the code's required ones, so a small root is complete.
std::string CompleteTerms(const std::string& extraRows) {
    std::string text = "Key\tEnglish\tChineseSimplified\tChineseTraditional\n";
    for (const char* t : kCodeTerms) text += std::string(t) + "\ta\tb\tc\n";
    return text + extraRows;
}

// The member redirects the asset search when the fixture is built and puts the old roots back when
// it is destroyed. GoogleTest builds a new fixture for each test, so the files one test writes are
// not seen by the next.
class SmallRoot : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) { m_Assets.Write(name, text); }

private:
    tw::test::ScratchAssets m_Assets;
};

// Compares the whole message, so a wrong file name, line number or wording counts as not found.
bool Has(const std::vector<std::string>& problems, const std::string& p) {
    return std::find(problems.begin(), problems.end(), p) != problems.end();
}

}  // namespace

TEST(ShippedTerms, EveryTermTheGameUsesIsTranslatedIntoEveryLanguage) {
    // Must outlive both the check and LoadTerms below, since the roots it sets end with its scope.
    tw::test::ScopedAssetRoots roots(tw::test::GameAssetRoots());
    std::vector<std::string> problems = CheckLocalization();
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    LocalizationManager package;
    ASSERT_TRUE(package.LoadTerms());
    const TermTable& terms = package.Terms();
    // Equal counts mean that no term has a gap in that language.
    for (const LanguageInfo& l : kLanguages) EXPECT_EQ(terms.TranslatedCount(l.Id), terms.Count()) << l.Name;

    // Each tips row's terms, and the description of every upgrade category.
    std::string tips = tw::test::ReadFile(tw::test::kShippedAssets + "/Game/DataTables/Tips.txt");
    // Counted because a loop over an empty or wholly skipped file would otherwise pass without
    // checking anything.
    int rows = 0;
    fw::ForEachTextLine(tips, [&](std::string_view line, int) {
        // The column header of the table starts with '#' too, so it is skipped like a comment and
        // not counted as a row.
        if (line.empty() || line.front() == '#') return true;
        DRTips row;
        std::string why;
        EXPECT_TRUE(row.ParseDataRow(std::string(line), why)) << why;
        EXPECT_TRUE(package.HasTerm(row.Desc)) << row.Desc;
        EXPECT_TRUE(package.HasTerm(row.DetailDesc)) << row.DetailDesc;
        ++rows;
        return true;
    });
    // Changes together with Tips.txt: a row added there needs a new number here.
    EXPECT_EQ(rows, 10);
    // Terms are built as prefix plus category, such as Title_Hurt, Desc_Hurt and DetailDesc_Hurt,
    // which makes 14 x 3 = 42 lookups. A new category has to be added to this list by hand to be
    // covered.
    for (const char* c :
         {"Hurt", "SmallFishEarning", "MidFishEarning", "BossFishEarning", "NetProbability", "NetRange", "LowerCost",
          "HigherPrice", "FireVelocity", "CriticalProbability", "Bounds", "Electrified", "Laser", "PolluteWeak"})
        for (const char* prefix : {"Title_", "Desc_", "DetailDesc_"})
            EXPECT_TRUE(package.HasTerm(std::string(prefix) + c)) << prefix << c;

    // Real translations: no Chinese cell that is just the English text, except for names that
    // stay the same in every language.
    for (const TermTable::Term& t : terms.Terms()) {
        // The terms that name the languages themselves are exempt from the comparison below.
        if (t.Key == "English" || t.Key == "ChineseSimplified" || t.Key == "ChineseTraditional") continue;
        // Text[0] is the English cell and the other two are the Chinese ones. Two empty cells are
        // equal as well, so a row without any text would also fail here.
        EXPECT_NE(t.Text[1], t.Text[0]) << t.Key;
        EXPECT_NE(t.Text[2], t.Text[0]) << t.Key;
    }
}

TEST_F(SmallRoot, AMissingTranslationIsReportedWithFileAndLine) {
    // The header is line 1 and the code's terms follow it; the two rows come after them.
    Write("Game/Localization/Terms.tsv",
          CompleteTerms("Shop_Title\tCannon Shop\t大炮商店\n"
                        "Boss_FailedCD\tTry again in {Int} minutes.\t{Int}分钟后\t分鐘後\n"));
    const std::string first = std::to_string(kCodeTerms.size() + 2), second = std::to_string(kCodeTerms.size() + 3);
    std::vector<std::string> problems = CheckLocalization();
    // Comparing the whole list also fixes the order and rules out extra reports: the Simplified
    // cell of Boss_FailedCD keeps {Int}, so only the Traditional one is named.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "Game/Localization/Terms.tsv:" + first + ": term 'Shop_Title' has no ChineseTraditional translation",
                  "Game/Localization/Terms.tsv:" + second +
                      ": term 'Boss_FailedCD': the ChineseTraditional translation uses no "
                      "parameter where English uses {Int}"}));
}

TEST_F(SmallRoot, TermsOfTablesTemplatesAndCodeMustBeDefinedSomewhere) {
    // The term file lacks one code term (New_Skill) and the tips row's detail term.
    std::string terms = "Key\tEnglish\tChineseSimplified\tChineseTraditional\n";
    for (const char* t : kCodeTerms)
        if (std::string(t) != "New_Skill") terms += std::string(t) + "\ta\tb\tc\n";
    // Defined on purpose: the tips row and the LaserText element both use it, and neither use may
    // be reported.
    terms += "Desc_Laser\tLaser\t激光\t雷射\n";
    Write("Game/Localization/Terms.tsv", terms);
    Write("Game/DataTables/Tips.txt",
          "#\tId\tUnlockChapter\tIcon\tDesc\tDetailDesc\n"
          "Laser\t13\t403\tIcon_Laser\tDesc_Laser\tDetailDesc_Laser\n");
    // The launcher names the default dictionary; its splash text exists in two languages only.
    Write("Game/Scenes/Launcher.json",
          "{\n  \"name\": \"Launcher\",\n  \"defaultDictionary\": \"Game/Localization/D.xml\"\n}\n");
    // Splash_Loading is present in all three languages and its use in the form must pass, while
    // Splash_Tip lacks only the Traditional entry.
    Write("Game/Localization/D.xml",
          "<Dictionaries>\n"
          " <Dictionary Language=\"English\"><String Key=\"Splash_Tip\" Value=\"Tip\"/><String Key=\"Splash_Loading\" "
          "Value=\"L\"/></Dictionary>\n"
          " <Dictionary Language=\"ChineseSimplified\"><String Key=\"Splash_Tip\" Value=\"提示\"/><String "
          "Key=\"Splash_Loading\" Value=\"L\"/></Dictionary>\n"
          " <Dictionary Language=\"ChineseTraditional\"><String Key=\"Splash_Loading\" Value=\"L\"/></Dictionary>\n"
          "</Dictionaries>\n");
    Write("Game/UI/UIForms/SettingForm.json",
          "{\n"
          "  \"name\": \"SettingForm\",\n"
          "  \"components\": [{\"type\": \"Text\", \"term\": \"Splash_Loading\"}],\n"
          "  \"children\": [\n"
          "    {\"name\": \"TitleText\", \"components\": [{\"type\": \"Text\",\n"
          "      \"term\" : \"Setting_Title\"}]},\n"
          "    {\"name\": \"TipText\", \"components\": [{\"type\": \"Text\", \"term\": \"Splash_Tip\"}]},\n"
          "    {\"name\": \"LaserText\", \"components\": [{\"type\": \"Text\", \"term\": \"Desc_Laser\"}]}\n"
          "  ]\n"
          "}\n");
    std::vector<std::string> problems = CheckLocalization();
    const std::string T = LocalizationManager::DefaultTermsAsset;
    for (const std::string& p : std::vector<std::string>{
             "Game/Localization/Terms.tsv:1: term 'New_Skill' (the game's code) is not defined in " + T,
             "Game/DataTables/Tips.txt:2: term 'DetailDesc_Laser' (column 6, DetailDesc) is not defined in " + T,
             "Game/UI/UIForms/SettingForm.json:6: term 'Setting_Title' (a text) is not defined in " + T,
             "Game/UI/UIForms/SettingForm.json:7: term 'Splash_Tip' (a text) has no ChineseTraditional translation",
         })
        EXPECT_TRUE(Has(problems, p)) << p << "\nnot in\n" << ::testing::PrintToString(problems);
    // Together with the lookups above this allows any order but no fifth problem.
    EXPECT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
}

TEST_F(SmallRoot, AnUnreadableTermFileOrDictionaryIsOneProblemEach) {
    // Nothing has been written yet, so the term file is absent. The result must be that one
    // problem, not one more for each code term that can't be looked up.
    std::vector<std::string> problems = CheckLocalization();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free.
    EXPECT_EQ(problems[0].rfind("Game/Localization/Terms.tsv:1: can not be read", 0), 0u) << problems[0];

    Write("Game/Localization/Terms.tsv", CompleteTerms(""));
    Write("Game/Scenes/Launcher.json", "{\"defaultDictionary\": \"Game/Localization/D.xml\"}");
    Write("Game/Localization/D.xml", "<Dictionaries>\n  <Dictionary Language=\"English\">\n</Dictionaries>\n");
    problems = CheckLocalization();
    ASSERT_EQ(problems.size(), 1u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("Game/Localization/D.xml:3: ", 0), 0u) << problems[0];
}

}  // namespace tw::game::test
