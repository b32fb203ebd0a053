// The localization package on its own: terms with parameters, the language by name and by code,
// and texts that follow a language change at once.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Text.h"
#include "framework/LocalizationService.h"
#include "startup/LocalizationManager.h"
#include "core/LocalizedTextExtensions.h"
#include "support/LogCapture.h"

namespace tw::game::test {

namespace {

using fw::Language;

const char* const kTerms =
    "Key\tEnglish\tChineseSimplified\tChineseTraditional\n"
    "Tips_CannonBuy\tYou got a Lv.{Int} cannon!\t获得一门{Int}级大炮！\t獲得一門{Int}級大砲！\n"
    "Upgrade_UnlockLevel\tUnlocks at level {Int1}-{Int2}\t第 {Int1}-{Int2} 关解锁\t第 {Int1}-{Int2} 關解鎖\n"
    "Upgrade_UnlockChap\tUnlocks at level {Chap}\t第 {Chap} 关解锁\t第 {Chap} 關解鎖\n"
    "Version\tVersion {String}\t版本 {String}\t版本 {String}\n"
    "Setting_Title\tSettings\t设置\t設定\n"
    "Only_English\tEnglish only\t\t\n"
    "No_English\t\t只有简体\t\n";

class Package : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> problems = package.LoadTermsFromText(kTerms, "T.tsv");
        // Only the deliberate gaps of Only_English and No_English.
        ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(problems);
        package.Install();
    }
    void TearDown() override { package.Uninstall(); }

    // A text on a small tree, as a form holds it.
    Text* NewText(const std::string& name) {
        GameObject* o = root.AddChild(std::make_unique<GameObject>(name));
        return o->AddComponent<Text>();
    }

    LocalizationManager package;
    GameObject root{"Form"};
};

}  // namespace

TEST_F(Package, TermsFillTheirParametersInTheCurrentLanguage) {
    package.SetCurrentLanguage("English");
    EXPECT_EQ(package.GetTranslation("Tips_CannonBuy", {{"Int", "3"}}), "You got a Lv.3 cannon!");
    package.SetCurrentLanguage("ChineseTraditional");
    EXPECT_EQ(package.GetTranslation("Upgrade_UnlockLevel", {{"Int1", "2"}, {"Int2", "3"}}), "第 2-3 關解鎖");
    // Not translated: English stands in. Unknown anywhere: the marker shows which key.
    EXPECT_EQ(package.GetTranslation("Only_English"), "English only");
    EXPECT_EQ(package.GetTranslation("No_English"), "只有简体");
    EXPECT_EQ(package.GetTranslation("Nowhere"), "<NoKey>Nowhere");
    EXPECT_TRUE(package.HasTerm("Setting_Title"));
    EXPECT_FALSE(package.HasTerm("Nowhere"));
}

TEST_F(Package, LanguageByNameAndByCode) {
    struct Case {
        const char* value;
        bool byCode;
        bool accepted;
        Language expected;
    };
    const Case cases[] = {
        {"English", false, true, Language::English},
        {"ChineseSimplified", false, true, Language::ChineseSimplified},
        {"ChineseTraditional", false, true, Language::ChineseTraditional},
        // Names are stored and compared as they are written.
        {"english", false, false, Language::Unspecified},
        {"en", false, false, Language::Unspecified},
        {"", false, false, Language::Unspecified},
        {"en", true, true, Language::English},
        {"zh", true, true, Language::ChineseSimplified},
        {"zh-TW", true, true, Language::ChineseTraditional},
        {"ZH-tw", true, true, Language::ChineseTraditional},
        {"zh_CN", true, true, Language::ChineseSimplified},
        {"zh-Hant", true, true, Language::ChineseTraditional},
        {"English", true, false, Language::Unspecified},
        {"fr", true, false, Language::Unspecified},
    };
    for (const Case& c : cases) {
        package.SetLanguage(Language::ChineseSimplified);
        int heard = 0;
        int id = package.AddLanguageChangedListener([&](Language) { ++heard; });
        bool ok = c.byCode ? package.SetCurrentLanguageCode(c.value) : package.SetCurrentLanguage(c.value);
        package.RemoveLanguageChangedListener(id);
        EXPECT_EQ(ok, c.accepted) << c.value;
        Language now = c.accepted ? c.expected : Language::ChineseSimplified;
        EXPECT_EQ(package.GetLanguage(), now) << c.value;
        EXPECT_EQ(heard, now != Language::ChineseSimplified ? 1 : 0) << c.value;
    }
    // Name and code of each language, as the settings screen lists them.
    for (const LanguageInfo& l : kLanguages) {
        package.SetLanguage(l.Id);
        EXPECT_EQ(package.CurrentLanguage(), l.Name);
        EXPECT_EQ(package.CurrentLanguageCode(), l.Code);
    }
}

TEST_F(Package, SwitchingRefreshesEveryLocalizedTextBeforeListenersHear) {
    package.SetCurrentLanguage("English");
    Text* buy = NewText("TextTip");
    Text* lock = NewText("ReqLevelText");
    Text* plain = NewText("CoinText");
    plain->SetText("1.23k");
    LocalizedTextExtensions::SetTerm(buy, "Tips_CannonBuy");
    LocalizedTextExtensions::SetParameterValueInt(buy, 12);
    LocalizedTextExtensions::SetTerm(lock, "Upgrade_UnlockChap");
    LocalizedTextExtensions::SetParameterValue(lock, "Chap", "2-3");
    ASSERT_EQ(buy->text(), "You got a Lv.12 cannon!");
    ASSERT_EQ(lock->text(), "Unlocks at level 2-3");
    // A text made inactive (a hidden panel) follows as well.
    lock->gameObject()->SetActive(false);

    std::string seenByListener;
    package.AddLanguageChangedListener([&](Language) { seenByListener = buy->text(); });
    ASSERT_TRUE(package.SetCurrentLanguageCode("zh"));
    EXPECT_EQ(buy->text(), "获得一门12级大炮！");
    EXPECT_EQ(lock->text(), "第 2-3 关解锁");
    EXPECT_EQ(plain->text(), "1.23k");
    EXPECT_EQ(seenByListener, "获得一门12级大炮！");

    // Parameters set later refresh at once, in the language now current.
    LocalizedTextExtensions::SetParameterValue(buy, "Int", 13);
    EXPECT_EQ(buy->text(), "获得一门13级大炮！");
}

TEST_F(Package, TextOperationsSetTheNamedParameters) {
    package.SetCurrentLanguage("English");
    Text* t = NewText("Version");
    // Parameters before the term: the term shows them as soon as it is set.
    LocalizedTextExtensions::SetParameterValueString(t, "1.2.0");
    EXPECT_EQ(t->text(), "");
    LocalizedTextExtensions::SetTerm(t, "Version");
    EXPECT_EQ(t->text(), "Version 1.2.0");
    EXPECT_EQ(t->parameters().at("String"), "1.2.0");

    LocalizedTextExtensions::SetTerm(t, "Upgrade_UnlockLevel");
    LocalizedTextExtensions::SetParameterValue(t, "Int1", 12);
    LocalizedTextExtensions::SetParameterValue(t, "Int2", 0);
    EXPECT_EQ(t->text(), "Unlocks at level 12-0");

    // A missing element (a template without the bound child) warns and changes nothing.
    tw::test::LogCapture log;
    LocalizedTextExtensions::SetTerm(nullptr, "Tips_CannonBuy");
    LocalizedTextExtensions::SetParameterValueInt(nullptr, 1);
    EXPECT_EQ(log.Warnings(), (std::vector<std::string>{"Can not localize a missing text (term 'Tips_CannonBuy').",
                                                        "Can not localize a missing text (parameter 'Int')."}));
}

TEST_F(Package, LocalizeAllTextsOfATreeResolvesTextsBuiltBeforeTheHook) {
    // A form built while another package was installed (or none) shows its terms raw.
    package.Uninstall();
    Text* title = NewText("TitleText");
    title->SetTerm("Setting_Title");
    ASSERT_EQ(title->text(), "Setting_Title");
    title->gameObject()->SetActive(false);
    package.SetCurrentLanguage("ChineseTraditional");
    package.Install();
    title->SetText("stale");
    LocalizedTextExtensions::LocalizeAllTexts(root);
    EXPECT_EQ(title->text(), "設定");
}

TEST(PackageOnTheFrameworkDictionary, TheServiceHoldsTheLanguageAndFillsTermsTheTableLacks) {
    fw::LocalizationService dictionary;
    dictionary.SetLanguage(Language::English);
    ASSERT_TRUE(dictionary.AddRawString("Splash_Loading", "Loading..."));
    ASSERT_TRUE(dictionary.AddRawString("Splash_LoadFailed", "Loading failed {Errors}"));
    LocalizationManager package;
    package.LoadTermsFromText(kTerms, "T.tsv");
    package.Bind(&dictionary);
    package.Install();
    int reloads = 0;
    package.SetDictionaryReloader([&] { ++reloads; });

    EXPECT_EQ(package.CurrentLanguageCode(), "en");
    EXPECT_EQ(package.GetTranslation("Splash_Loading"), "Loading...");
    EXPECT_EQ(package.GetTranslation("Splash_LoadFailed", {{"Errors", "Tips.txt"}}), "Loading failed Tips.txt");
    EXPECT_EQ(package.GetTranslation("Nowhere"), "<NoKey>Nowhere");

    GameObject o("Text");
    Text* t = o.AddComponent<Text>();
    t->SetTerm("Setting_Title");
    // Set through the package or on the service directly: both refresh, once each.
    ASSERT_TRUE(package.SetCurrentLanguage("ChineseSimplified"));
    EXPECT_EQ(dictionary.GetLanguage(), Language::ChineseSimplified);
    EXPECT_EQ(t->text(), "设置");
    dictionary.SetLanguage(Language::ChineseTraditional);
    EXPECT_EQ(package.CurrentLanguage(), "ChineseTraditional");
    EXPECT_EQ(t->text(), "設定");
    package.SetCurrentLanguage("ChineseTraditional");  // no change: nothing reloads
    EXPECT_EQ(reloads, 2);

    // Unbound, the package keeps the language it last had and the service hears no more.
    package.Unbind();
    EXPECT_EQ(package.GetLanguage(), Language::ChineseTraditional);
    dictionary.SetLanguage(Language::English);
    EXPECT_EQ(t->text(), "設定");
    EXPECT_EQ(reloads, 2);
    package.Uninstall();
    EXPECT_FALSE(Text::HasLocalizeHook());
    EXPECT_EQ(LocalizationManager::Current(), nullptr);
}

}  // namespace tw::game::test
