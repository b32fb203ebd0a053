// The settings dialog on the real game booted headless: the three switches, the language list and
// the big-number format, each stored and kept across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/BigInteger.h"
#include "core/BigNumberText.h"
#include "core/Events/GameEvents.h"
#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "core/SoundExtension.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "forms/LangItem.h"
#include "forms/SettingForm.h"
#include "framework/EventPool.h"
#include "framework/LocalizationService.h"
#include "framework/SettingService.h"
#include "mainscreen/GameForm.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace tw::game::test {
namespace {

using namespace tw::test;

// A null object counts as not active, so checks on parts found by lookup fail as plain
// expectations instead of crashing.
bool Active(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

// --- the number format ---------------------------------------------------------------------------

// Restores letters whatever a test leaves behind: the format is run-wide.
struct LettersAfter {
    // As a destructor it also runs when a failed ASSERT returns early from the test. Declare it
    // first in a test, so that it is destroyed after the texts and runs declared below it.
    ~LettersAfter() { BigInteger::SetDisplayFormat(NumberFormat::Letters); }
};

TEST(NumberFormat, ScientificKeepsThreeDigitsAndSmallNumbersPlain) {
    struct Case {
        const char* value;
        const char* scientific;
    };
    // Three digits are kept, so 1234 is 1.234e3 and reads 1.23e3. 9995 is 9.995e3, which rounds up
    // to 10.00e3 and has to be rewritten as 1.00e4. Below 1000 in size there is no power at all,
    // with or without a sign.
    const Case cases[] = {
        {"0", "0"},
        {"999", "999"},
        {"-999", "-999"},
        {"1000", "1.00e3"},
        {"1234", "1.23e3"},
        {"1235", "1.24e3"},  // halves up
        {"9994", "9.99e3"},
        {"9995", "1.00e4"},  // the carry moves the power
        {"999999", "1.00e6"},
        {"-5000", "-5.00e3"},
        {"1234567890123456", "1.23e15"},
        {"1000000000000000000000000000000000000000000000000000000000000", "1.00e60"},  // letters: "full"
    };
    for (const Case& c : cases) EXPECT_EQ(BigInteger(c.value).ScientificString(), c.scientific) << c.value;
}

// Show ties a number to a text, so a later SetFormat can write that text again from the number
// itself. SetText breaks the tie, and the text then keeps its words through each switch.
TEST(NumberFormat, FormatSwitchRewritesLiveTextsAndPlainTextDropsTheSource) {
    LettersAfter restore;
    Text coins, plain, later;
    // The value has 16 digits, 1.23 times ten to the 15th: "aa" stands for that power in letters
    // and "e15" in scientific. The "+" prefix must survive both rewrites.
    BigNumberText::Show(&coins, BigInteger("1234567890123456"), "+");
    BigNumberText::Show(&plain, BigInteger(5000));
    plain.SetText("fixed");
    EXPECT_EQ(coins.text(), "+1.23aa");
    BigNumberText::SetFormat(NumberFormat::Scientific);
    EXPECT_EQ(coins.text(), "+1.23e15");
    EXPECT_EQ(plain.text(), "fixed");
    // Shown for the first time while scientific is already set; 42 is below 1000 and so still
    // reads plain.
    BigNumberText::Show(&later, BigInteger(42));
    EXPECT_EQ(later.text(), "42");
    BigNumberText::SetFormat(NumberFormat::Letters);
    EXPECT_EQ(coins.text(), "+1.23aa");
}

// --- the dialog on the real game -------------------------------------------------------------------

class SettingRun : public GameRun {
public:
    // Two runs given the same folder one after the other act as a restart: the second reads what
    // the first stored.
    explicit SettingRun(fs::path dataDir = {}) : GameRun(RunOptions().DataDir(std::move(dataDir))) {}

    // The main screen, then the dialog through its settings button.
    SettingForm* OpenSettings(const SaveSeed& seed = {}) {
        // The seed goes to Start, so the save is already changed when the main screen appears. The
        // result is null if either the main screen or the dialog fails to come up, and callers
        // assert on it.
        GameForm* main = Start(seed);
        if (!main) return nullptr;
        Click(main->gameObject()->Find("Panel_Title/Button_Setting"));
        Run(20);
        return OpenForm<SettingForm>(UIFormId::SettingForm);
    }
    // Returns void because ASSERT macros need that. A null button records a fatal failure and
    // leaves only this helper, so the calling test goes on to its next line.
    void Press(tw::Button* button) {
        ASSERT_NE(button, nullptr);
        Click(button->gameObject());
        Run(3);
    }
    void Press(GameObject* obj) {
        ASSERT_NE(obj, nullptr);
        Click(obj);
        Run(3);
    }
    // A tap on the open list's shade, above its panel.
    void PressShade(SettingForm& form) {
        // The panel exists to be measured only once the form has its list, so open the list with
        // LanguageButton before calling this.
        GameObject* panel = form.LanguageList ? form.LanguageList->Find("Panel") : nullptr;
        ASSERT_NE(panel, nullptr);
        const PixelRect r = ScreenRectOf(*panel);
        // Screen y grows downwards, so the point lies 60 pixels over the panel's top edge and
        // halfway across it. For a panel at x 100, y 700 and 880 wide that is (540, 640).
        const Vec2 above{static_cast<float>(r.x + r.w / 2), static_cast<float>(r.y - 60)};
        // Down and Up are injected with a Run between them, so the press and the release are
        // handled as two separate steps of one tap.
        Inject(PointerPhase::Down, above);
        Run(1);
        Inject(PointerPhase::Up, above);
        Run(3);
    }
    // Rows are found by object name, which is the language key. LangItems is empty until the list
    // has been opened in this dialog, so an earlier call gives nullptr.
    LangItem* Item(SettingForm& form, const std::string& key) {
        for (GameObject* obj : form.LangItems)
            if (obj->name() == key) return obj->GetComponent<LangItem>();
        return nullptr;
    }
    // The language in use now, read from the localization service; the stored choice is read
    // separately through Settings().
    std::string Language() { return fw::LanguageName(services().Localization->GetLanguage()); }
    fw::SettingService& Settings() { return *services().Setting; }
};

// Counts LangItemEvents while alive.
struct LangEvents {
    int count = 0;
    fw::EventToken token;
    LangEvents() {
        // The handler captures this object's address, so the subscription must end before the
        // object does; the token kept here is what the destructor hands back.
        token = GameEntry::Event->Subscribe(LangItemEvent::EventId(),
                                            [this](const fw::EventSender&, const fw::GameEventArgs&) { ++count; });
    }
    // Declared after the run in each test, this is destroyed first, while the event component
    // still exists. The null check covers a counter that outlives the game.
    ~LangEvents() {
        if (GameEntry::Event) GameEntry::Event->Unsubscribe(LangItemEvent::EventId(), token);
    }
};

TEST(SettingForm, FirstStartIsSimplifiedChineseAndTheLanguageRowNamesIt) {
    SettingRun run;
    SettingForm* form = run.OpenSettings();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(run.Language(), "ChineseSimplified");
    ASSERT_NE(form->LanguageText, nullptr);
    EXPECT_EQ(form->LanguageText->text(), "简体中文");
    EXPECT_FALSE(Active(form->LanguageList));
    // The rows are made by this press, which is why the list is counted only afterwards.
    run.Press(form->LanguageButton);
    ASSERT_TRUE(Active(form->LanguageList));
    ASSERT_EQ(form->LangItems.size(), 3u);
    const char* order[] = {"English", "ChineseSimplified", "ChineseTraditional"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->LangItems[static_cast<std::size_t>(i)]->name(), order[i]);
        LangItem* item = form->LangItems[static_cast<std::size_t>(i)]->GetComponent<LangItem>();
        ASSERT_NE(item, nullptr);
        // Index 1 is ChineseSimplified, the language of a first start, so it alone carries the
        // check mark.
        EXPECT_EQ(item->Checked(), i == 1) << order[i];
    }
    // Pressing the shade behind the list closes only the list.
    run.PressShade(*form);
    EXPECT_FALSE(Active(form->LanguageList));
    EXPECT_NE(run.OpenForm<SettingForm>(UIFormId::SettingForm), nullptr);
}

TEST(SettingForm, PressingTheCheckedLanguageAgainChangesNothing) {
    SettingRun run;
    SettingForm* form = run.OpenSettings();
    ASSERT_NE(form, nullptr);
    run.Press(form->LanguageButton);
    // Subscribed after the list is open, so the count covers nothing but the press on the row.
    LangEvents events;
    LangItem* current = run.Item(*form, "ChineseSimplified");
    ASSERT_NE(current, nullptr);
    run.Press(current->gameObject());
    EXPECT_EQ(events.count, 0);
    EXPECT_EQ(run.Language(), "ChineseSimplified");
    // The first-start language is a default that was never written, and pressing the row already
    // checked must not write it either.
    EXPECT_FALSE(run.Settings().HasSetting("Setting.Language"));
    // A pick that changes the language closes the list; this one leaves it open.
    EXPECT_TRUE(Active(form->LanguageList));
    EXPECT_TRUE(current->Checked());
    for (const char* other : {"English", "ChineseTraditional"}) EXPECT_FALSE(run.Item(*form, other)->Checked());
}

TEST(SettingForm, EachSwitchTogglesTwiceBackAndStoresBothTimes) {
    struct Case {
        const char* name;
        // The parts are reached through functions because each case boots its own game, and the
        // form they belong to does not exist when the table is built.
        std::function<tw::Button*(SettingForm&)> button;
        std::function<GameObject*(SettingForm&)> onPicture;
        std::function<bool(SettingRun&)> on;        // the live state
        std::function<bool(SettingRun&)> storedOn;  // what the stores hold
    };
    // Sound and music are stored as "muted" flags in the settings, so they are negated here;
    // vibration is stored as "on" in the save's prefs. Each fallback reads as off, so finding the
    // switch stored as on after the second press proves that a value was written.
    const Case cases[] = {
        {"sound", [](SettingForm& f) { return f.SoundButton; }, [](SettingForm& f) { return f.ImgSoundOn; },
         [](SettingRun&) { return !SoundExtension::IsMuted("Sound"); },
         [](SettingRun& r) { return !r.Settings().GetBool("Setting.SoundMuted", true); }},
        {"music", [](SettingForm& f) { return f.MusicButton; }, [](SettingForm& f) { return f.ImgMusicOn; },
         [](SettingRun&) { return !SoundExtension::IsMuted("Music"); },
         [](SettingRun& r) { return !r.Settings().GetBool("Setting.MusicMuted", true); }},
        {"vibration", [](SettingForm& f) { return f.VibButton; }, [](SettingForm& f) { return f.ImgVibOn; },
         [](SettingRun&) { return GameEntry::PersistentData->GetVibrateOn(); },
         [](SettingRun& r) { return r.engine().storage().Prefs().GetBool("VibrateOn", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingRun run;
        SettingForm* form = run.OpenSettings();
        ASSERT_NE(form, nullptr);
        const bool first = c.on(run);
        EXPECT_TRUE(first);  // everything is on at a first start
        EXPECT_TRUE(Active(c.onPicture(*form)));
        run.Press(c.button(*form));
        // The live state, the stored value and the picture are compared separately, so a switch
        // that updates only one or two of them fails.
        EXPECT_EQ(c.on(run), !first);
        EXPECT_EQ(c.storedOn(run), !first);
        EXPECT_EQ(Active(c.onPicture(*form)), !first);
        run.Press(c.button(*form));
        EXPECT_EQ(c.on(run), first);
        EXPECT_EQ(c.storedOn(run), first);
        EXPECT_EQ(Active(c.onPicture(*form)), first);
    }
}

// A localized text of the main screen showing `term`, or nullptr.
Text* MainText(GameForm& main, const std::string& term) {
    // Matches on the term key and not on the words shown, so the same lookup works in each
    // language. The first match wins.
    for (Text* t : main.gameObject()->GetComponentsInChildren<Text>(true))
        if (t->term() == term) return t;
    return nullptr;
}

// The cases form a chain over one data folder: each starts in the language the case before it
// stored, so their order matters. Each boots the game twice, once to pick and once to see the pick
// come back.
TEST(SettingForm, PickingALanguageSwitchesTheMainScreenAndTheNextStart) {
    struct Case {
        const char* key;
        const char* upgrade;  // "Main_Upgrade" in that language
        const char* name;     // the language row's text
    };
    const Case cases[] = {
        {"English", "Upgrade", "English"},
        {"ChineseTraditional", "升級", "繁體中文"},
        {"ChineseSimplified", "升级", "简体中文"},  // back from another language
    };
    TempDir data;
    std::string previous = "ChineseSimplified";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        {
            // The inner block ends this run before the next one starts on the same folder.
            SettingRun run(data.path());
            SettingForm* form = run.OpenSettings();
            ASSERT_NE(form, nullptr);
            ASSERT_EQ(run.Language(), previous);
            if (c.key == previous) {
                // Seed a different language first, so the pick is a real change.
                run.Press(form->LanguageButton);
                run.Press(run.Item(*form, "English")->gameObject());
            }
            run.Press(form->LanguageButton);
            // Created once the list is open and any earlier pick is done, so exactly one event
            // must come from the pick below.
            LangEvents events;
            run.Press(run.Item(*form, c.key)->gameObject());
            EXPECT_EQ(events.count, 1);
            EXPECT_EQ(run.Language(), c.key);
            EXPECT_EQ(run.Settings().GetString("Setting.Language"), c.key);
            EXPECT_FALSE(Active(form->LanguageList));
            EXPECT_EQ(form->LanguageText->text(), c.name);
            Text* upgrade = MainText(*run.Form(), "Main_Upgrade");
            ASSERT_NE(upgrade, nullptr);
            EXPECT_EQ(upgrade->text(), c.upgrade);
            for (const char* key : {"English", "ChineseSimplified", "ChineseTraditional"})
                EXPECT_EQ(run.Item(*form, key)->Checked(), std::string(key) == c.key) << key;
        }
        // No seed and no dialog here: the language and the main screen's text can come only from
        // what the first run stored.
        SettingRun next(data.path());
        GameForm* main = next.Start();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(next.Language(), c.key);
        EXPECT_EQ(MainText(*main, "Main_Upgrade")->text(), c.upgrade);
        previous = c.key;
    }
}

// Every text under `root` that shows a big number.
std::vector<Text*> NumberTexts(GameObject& root) {
    std::vector<Text*> out;
    // HasSource is true for texts filled through BigNumberText::Show and false again after a plain
    // SetText. The pointers belong to the running game, so they must not be used after it ends.
    for (Text* t : root.GetComponentsInChildren<Text>(true))
        if (t->HasSource()) out.push_back(t);
    return out;
}

TEST(SettingForm, NumberFormatSwitchesEveryBigNumberAndSurvivesARestart) {
    LettersAfter restore;
    TempDir data;
    auto rich = [](PersistentDataComponent& d) { d.SetCoinCount(BigInteger("1234567890123456")); };
    {
        SettingRun run(data.path());
        SettingForm* form = run.OpenSettings(rich);
        ASSERT_NE(form, nullptr);
        GameForm* main = run.Form();
        std::vector<Text*> texts = NumberTexts(*main->gameObject());
        ASSERT_GE(texts.size(), 2u);  // at least the coin counter and the cannon price
        std::vector<std::string> before;
        // Kept in the same order as texts, so before[i] and texts[i] are one text before and after
        // the switch.
        for (Text* t : texts) before.push_back(t->text());
        EXPECT_NE(std::find(before.begin(), before.end(), "1.23aa"), before.end());
        EXPECT_EQ(form->NumberFormatText->text(), "缩写 1.23aa");

        run.Press(form->NumberFormatButton);
        EXPECT_EQ(run.Settings().GetString("Setting.NumberFormat"), "scientific");
        EXPECT_EQ(form->NumberFormatText->text(), "科学 1.23e15");
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& now = texts[i]->text();
            // Length stands in for size: a number below 1000 has at most three digits, while
            // "1.23aa" has six characters.
            if (before[i].size() < 4) EXPECT_EQ(now, before[i]);  // below 1000 both read plain
            else EXPECT_NE(now.find('e'), std::string::npos) << before[i] << " -> " << now;
        }
        EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](Text* t) { return t->text() == "1.23e15"; }),
                  texts.end());
    }
    // The format belongs to the process and not to the run, so it would still be scientific here.
    // Without this reset the check after the next start would pass even if nothing had been
    // stored.
    BigInteger::SetDisplayFormat(NumberFormat::Letters);  // the next start must read it back
    {
        SettingRun run(data.path());
        GameForm* main = run.Start();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(BigInteger::DisplayFormat(), NumberFormat::Scientific);
        // Read before the dialog is opened, so the main screen must have been drawn in the stored
        // format from the start.
        std::vector<Text*> texts = NumberTexts(*main->gameObject());
        EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](Text* t) { return t->text() == "1.23e15"; }),
                  texts.end());
        // Back to letters from the dialog.
        run.Click(main->gameObject()->Find("Panel_Title/Button_Setting"));
        run.Run(20);
        SettingForm* form = run.OpenForm<SettingForm>(UIFormId::SettingForm);
        ASSERT_NE(form, nullptr);
        run.Press(form->NumberFormatButton);
        EXPECT_EQ(run.Settings().GetString("Setting.NumberFormat"), "letters");
        // These are the same text objects collected before the press, so they must have been
        // rewritten in place.
        EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](Text* t) { return t->text() == "1.23aa"; }),
                  texts.end());
    }
}

TEST(SettingForm, AnUnknownStoredNumberFormatIsReportedAndLettersStay) {
    LettersAfter restore;
    SettingRun run;
    // Written before Start, so the boot itself meets the unknown word. The dialog stores only
    // "scientific" or "letters"; anything else must neither stop the start nor change the format.
    run.SeedSave([](KeyValueStore&, KeyValueStore& settings) { settings.SetString("Setting.NumberFormat", "roman"); });
    ASSERT_NE(run.Start(), nullptr);
    EXPECT_EQ(BigInteger::DisplayFormat(), NumberFormat::Letters);
}

TEST(SettingForm, CloseButtonClosesAndItemsAreMadeAgainAtTheNextOpening) {
    SettingRun run;
    SettingForm* form = run.OpenSettings();
    ASSERT_NE(form, nullptr);
    run.Press(form->LanguageButton);
    ASSERT_EQ(form->LangItems.size(), 3u);
    run.PressShade(*form);
    run.Press(form->CloseButton);
    run.Run(30);
    EXPECT_EQ(run.OpenForm<SettingForm>(UIFormId::SettingForm), nullptr);
    run.Click(run.Form()->gameObject()->Find("Panel_Title/Button_Setting"));
    run.Run(20);
    // The form is looked up again because the earlier pointer belongs to the dialog that was
    // closed.
    form = run.OpenForm<SettingForm>(UIFormId::SettingForm);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->LangItems.empty());
    EXPECT_FALSE(Active(form->LanguageList));
    run.Press(form->LanguageButton);
    EXPECT_EQ(form->LangItems.size(), 3u);
    // Three children, not six: rows from the first opening must not remain beside the new ones.
    EXPECT_EQ(form->LanguageList->Find("Panel/Content")->ChildCount(), 3u);
}

}  // namespace
}  // namespace tw::game::test

namespace tw::game::test {
namespace {

// Decodes UTF-8; a malformed byte reads as U+FFFD, which no font check lets through.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xxxxxxx is one byte, 110 two, 1110 three and
        // 11110 four. A byte fitting none of these, such as a stray continuation byte, gives 0.
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // The length check keeps the loop below inside the string when a character is cut off at
        // the end. Only one byte is skipped, so decoding picks up again at the next good lead
        // byte.
        if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, then each further byte adds six bits. For E5 8D
        // 87 the length is 3 and the mask 0x0F, giving 5, then 0x14D, then 0x5347, which is 升.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

// Both Chinese scripts must draw: a glyph the font lacks shows as an empty box in one language only.
TEST(SettingFonts, TheFontDrawsEveryCharacterOfEveryTermInEveryLanguage) {
    ASSERT_TRUE(Text::FontAvailable());
    std::ifstream in(tw::test::kShippedAssets + "/Game/Localization/Terms.tsv");
    ASSERT_TRUE(in) << "Terms.tsv";
    std::string line;
    std::vector<std::string> missing;
    int terms = 0;
    while (std::getline(in, line)) {
        // Skips blank lines, comments and the header row; rfind with position 0 tests for a prefix
        // only.
        if (line.empty() || line[0] == '#' || line.rfind("Key\t", 0) == 0) continue;
        // Counted so that a file without any terms fails at the end instead of passing with
        // nothing checked.
        ++terms;
        std::size_t start = line.find('\t');  // the key is not drawn
        while (start != std::string::npos) {
            const std::size_t end = line.find('\t', start + 1);
            // start sits on the tab before the cell and end on the tab after it. For a row "A",
            // "Up", "升" these are 1 and 4, so two characters are taken from index 2. The last cell
            // has no closing tab and runs to the end of the line, which also ends the loop.
            const std::string cell = line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
            for (char32_t cp : CodePoints(cell))
                if (cp >= 0x20 && !Text::GlyphProvided(cp))
                    missing.push_back(line.substr(0, line.find('\t')) + " U+" + std::to_string(static_cast<unsigned>(cp)));
            start = end;
        }
    }
    EXPECT_GT(terms, 0);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(missing.empty()) << missing.size() << " glyphs missing, first: " << missing.front();
}

}  // namespace
}  // namespace tw::game::test
