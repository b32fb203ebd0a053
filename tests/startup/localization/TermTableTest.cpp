// The term file: reading it, what it reports, and how parameters fill a translation.
#include <gtest/gtest.h>

#include <algorithm>

#include "startup/LocalizationTerms.h"

namespace tw::game::test {

namespace {

using fw::Language;

// Runs both stages, because some problems come from reading the rows and others from comparing the
// translations afterwards. Parse's problems come first in the result.
std::vector<std::string> Problems(const std::string& text) {
    TermTable t;
    std::vector<std::string> p = t.Parse(text, "T.tsv");
    for (auto& q : t.CheckTranslations()) p.push_back(q);
    return p;
}

}  // namespace

TEST(TermTable, ReadsColumnsByTheHeaderWithCommentsBlankLinesAndEscapes) {
    // Columns in another order than the game lists its languages; CR LF line ends.
    const std::string text =
        "# comment\r\n"
        "\r\n"
        "Key\tChineseTraditional\tEnglish\tChineseSimplified\r\n"
        "Tips_CannonBuy\t獲得{Int}級大砲！\tYou got a Lv.{Int} cannon!\t获得{Int}级大炮！\r\n"
        "# another\r\n"
        "Two_Lines\t一\\n二\tone\\ntwo\\\\n\t一\\t二\r\n";
    TermTable t;
    // Neither the comments, the blank line nor the CR at the line ends may be reported.
    EXPECT_TRUE(t.Parse(text, "T.tsv").empty());
    EXPECT_TRUE(t.CheckTranslations().empty());
    ASSERT_EQ(t.Count(), 2);
    EXPECT_EQ(*t.Translation("Tips_CannonBuy", Language::English), "You got a Lv.{Int} cannon!");
    EXPECT_EQ(*t.Translation("Tips_CannonBuy", Language::ChineseSimplified), "获得{Int}级大炮！");
    EXPECT_EQ(*t.Translation("Tips_CannonBuy", Language::ChineseTraditional), "獲得{Int}級大砲！");
    // The file holds one\ntwo\\n. The first escape becomes a line break; the doubled backslash
    // becomes a single one, and the n after it stays a plain letter.
    EXPECT_EQ(*t.Translation("Two_Lines", Language::English), "one\ntwo\\n");
    // A tab inside a translation has to be written as an escape, since a real one would start the
    // next column.
    EXPECT_EQ(*t.Translation("Two_Lines", Language::ChineseSimplified), "一\t二");
    EXPECT_EQ(t.Find("Two_Lines")->Line, 6);
    // An unknown key and a language without a column both give a null pointer, so a caller has to
    // test the result before using it, unless the term is known to exist.
    EXPECT_EQ(t.Translation("Nope", Language::English), nullptr);
    EXPECT_EQ(t.Translation("Two_Lines", Language::Unspecified), nullptr);
}

TEST(TermTable, EveryProblemNamesFileAndLineAndKeepsTheRowsThatRead) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;
    };
    const std::string header = "Key\tEnglish\tChineseSimplified\tChineseTraditional\n";
    // A row that ends early counts as having empty cells, so "short row" gives the same kind of
    // message as "missing translation". Parameter names are listed in sorted order: {Int1}-{Int}
    // is reported as {Int}, {Int1}.
    const std::vector<Case> cases = {
        {"duplicate key", header + "A\ta\ta\ta\nA\tb\tb\tb\n", "T.tsv:3: term 'A' is already defined on line 2"},
        {"missing translation", header + "A\ta\t\ta\n", "T.tsv:2: term 'A' has no ChineseSimplified translation"},
        {"short row", header + "A\ta\ta\n", "T.tsv:2: term 'A' has no ChineseTraditional translation"},
        {"tab inside a text", header + "A\ta\ta\ta\tx\n",
         "T.tsv:2: 5 columns, but the header has 4 (a tab inside a translation?)"},
        {"empty key", header + "\ta\ta\ta\n", "T.tsv:2: column 1: the key is empty"},
        {"space in key", "#\n" + header + "A B\ta\ta\ta\n", "T.tsv:3: column 1: key 'A B' contains a space"},
        {"unknown language", "Key\tEnglish\tKlingon\n", "T.tsv:1: column 3: 'Klingon' is not a language of the game"},
        {"language twice", "Key\tEnglish\tEnglish\n", "T.tsv:1: column 3: English has a column already"},
        {"missing column", "Key\tEnglish\tChineseSimplified\nA\ta\ta\n",
         "T.tsv:1: no ChineseTraditional column: none of the 1 terms has a ChineseTraditional translation"},
        {"no header", "# only comments\n", "T.tsv:1: has no header line (Key, then one column per language)"},
        {"header without Key", "Term\tEnglish\n", "T.tsv:1: the header must start with 'Key', not 'Term'"},
        {"parameter dropped", header + "A\tLv.{Int}\t级\t級{Int}\n",
         "T.tsv:2: term 'A': the ChineseSimplified translation uses no parameter where English uses {Int}"},
        {"parameter renamed", header + "A\t{Int1}-{Int2}\t{Int1}-{Int}\t{Int1}-{Int2}\n",
         "T.tsv:2: term 'A': the ChineseSimplified translation uses {Int}, {Int1} where English uses {Int1}, {Int2}"},
        {"parameter the game never sets", header + "A\t{Count}\t{Count}\t{Count}\n",
         "T.tsv:2: term 'A' uses parameter {Count}, which the game never sets"},
    };
    for (const Case& c : cases) {
        // The expected problem only has to be among those found, as one broken text may cause
        // several.
        std::vector<std::string> p = Problems(c.text);
        EXPECT_NE(std::find(p.begin(), p.end(), c.problem), p.end()) << c.what << ": got\n"
                                                                     << ::testing::PrintToString(p);
    }

    // A duplicate keeps the first row and the rows after it still read.
    TermTable t;
    t.Parse(header + "A\ta\ta\ta\nA\tb\tb\tb\nB\tc\tc\tc\n", "T.tsv");
    EXPECT_EQ(*t.Translation("A", Language::English), "a");
    EXPECT_EQ(*t.Translation("B", Language::ChineseTraditional), "c");
    // A row with a stray tab keeps its cells.
    t.Parse(header + "A\ta\tb\tc\tx\n", "T.tsv");
    EXPECT_EQ(*t.Translation("A", Language::ChineseTraditional), "c");
    // The same table was parsed twice. A count of 1 shows that Parse starts afresh, since the
    // earlier A and B would otherwise still be there.
    EXPECT_EQ(t.TranslatedCount(Language::English), 1);
}

// Covers the pure text functions, which need neither a table nor a language.
TEST(TermParameters, FillNamedHolesOnceAndLeaveTheRestAsWritten) {
    struct Case {
        std::string text;
        std::map<std::string, std::string> params;
        std::string expected;
    };
    // Names must match in full, so a value for Int1 does not fill {Int}. In "{{Int}} {} {" only
    // the inner {Int} is a hole: the outer braces, the empty pair and the unclosed brace stay as
    // they are.
    const std::vector<Case> cases = {
        {"Lv.{Int}", {{"Int", "7"}}, "Lv.7"},
        {"{Int1}-{Int2} and {Int1}", {{"Int1", "12"}, {"Int2", "3"}}, "12-3 and 12"},
        {"第 {Chap} 关", {{"Chap", "2-3"}}, "第 2-3 关"},
        // A value is not scanned again, so text from outside cannot pull in another parameter.
        {"{String}", {{"String", "{Int}"}, {"Int", "5"}}, "{Int}"},
        // A forgotten parameter shows, so it is seen on screen.
        {"x{Int}", {{"Int1", "1"}}, "x{Int}"},
        {"{{Int}} {} {", {{"Int", "5"}}, "{5} {} {"},
        {"no holes", {}, "no holes"},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyTermParameters(c.text, c.params), c.expected) << c.text;
    // Names come in order of first appearance and once each, so the second {Int2} adds nothing.
    EXPECT_EQ(TermParameterNames("{Int2}-{Int1} {Int2}"), (std::vector<std::string>{"Int2", "Int1"}));
}

}  // namespace tw::game::test
