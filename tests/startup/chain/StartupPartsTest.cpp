// The startup pieces on their own: dictionary parser, build data, config loading, music,
// preload progress and the splash slider's label and error text.
#include <gtest/gtest.h>

#include <optional>

#include "core/DataTables/DRMusic.h"
#include "core/DataTables/DataTableExtension.h"
#include "core/Events/GameEvents.h"
#include "core/Global.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "framework/ConfigService.h"
#include "framework/DataTableService.h"
#include "framework/Events.h"
#include "framework/LocalizationService.h"
#include "framework/SoundService.h"
#include "core/AssetUtility.h"
#include "startup/BuildDataComponent.h"
#include "startup/ConfigExtension.h"
#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "startup/SplashSlider.h"
#include "startup/XmlLocalizationHelper.h"
#include "support/AssetRoots.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::game::test {

using namespace tw::test;

namespace {

// Binds a few framework services into GameEntry for one test, and unbinds them after.
class BoundServices : public ::testing::Test {
protected:
    // Unbind runs first so that nothing an earlier test left in GameEntry is seen here. GameEntry
    // then holds raw pointers to members of this fixture, and the parser has to be installed
    // because the tests call ParseDictionary on the service itself.
    void SetUp() override {
        GameEntry::Unbind();
        GameEntry::Event = &events;
        GameEntry::Localization = &localization;
        localization.Init(&events);
        localization.SetDictionaryParser(&XmlLocalizationHelper::ParseDictionary);
    }
    // The pointers in GameEntry go before the members they point to are destroyed, and the scratch
    // files go last.
    void TearDown() override {
        GameEntry::Unbind();
        m_Assets.reset();
    }
    // A scratch asset root with the given files.
    void Assets(const std::vector<std::pair<std::string, std::string>>& files) {
        // emplace destroys any earlier scratch root, so a second call within a test replaces the
        // first set of files instead of adding to it. Pass everything a test needs in one call.
        m_Assets.emplace();
        for (auto& [name, text] : files) m_Assets->Write(name, text);
    }
    fw::EventPool events;
    fw::LocalizationService localization;
    LogCapture log;

private:
    std::optional<ScratchAssets> m_Assets;
};

// Each language yields two strings. "Hello" is in both with different values, "Bye" and
// "OnlyChinese" are in one each, and the Note element has a Key and Value so that only its element
// name can rule it out.
const char* kDictionary = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Hello" Value="Hello" />
    <Note Key="Ignored" Value="not a string element" />
    <String Key="Bye" Value="Goodbye" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Hello" Value="你好" />
    <String Key="OnlyChinese" Value="只有中文" />
  </Dictionary>
</Dictionaries>)";

}  // namespace

using DictionaryParse = BoundServices;

TEST_F(DictionaryParse, TakesOnlyTheCurrentLanguage) {
    // The parser picks the Dictionary element by the service's current language, so the language
    // has to be set before parsing.
    localization.SetLanguage(fw::Language::English);
    EXPECT_TRUE(localization.ParseDictionary(kDictionary));
    EXPECT_EQ(localization.DictionaryCount(), 2);
    EXPECT_EQ(localization.GetRawString("Bye"), "Goodbye");
    EXPECT_FALSE(localization.HasRawString("OnlyChinese"));
    EXPECT_FALSE(localization.HasRawString("Ignored"));

    // Without this the English "Hello" would still be there, and the Chinese one would be rejected
    // as a duplicate key.
    localization.Clear();
    localization.SetLanguage(fw::Language::ChineseSimplified);
    EXPECT_TRUE(localization.ParseDictionary(kDictionary));
    EXPECT_EQ(localization.GetRawString("Hello"), "你好");
    EXPECT_EQ(localization.DictionaryCount(), 2);
}

TEST_F(DictionaryParse, ADuplicateKeyStopsAtTheSecondAndKeepsWhatCameBefore) {
    localization.SetLanguage(fw::Language::English);
    const char* text = R"(<Dictionaries><Dictionary Language="English">
        <String Key="A" Value="1" /><String Key="B" Value="2" /><String Key="A" Value="3" /><String Key="C" Value="4" />
        </Dictionary></Dictionaries>)";
    // A failed parse is not rolled back. A and B are stored, the second A is refused and ends the
    // parse, so A keeps "1" and C is never reached.
    EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(localization, text, {}));
    EXPECT_EQ(localization.GetRawString("A"), "1");
    EXPECT_TRUE(localization.HasRawString("B"));
    EXPECT_FALSE(localization.HasRawString("C"));
    EXPECT_EQ(
        log.CountExact(LogLevel::Warning, "Can not add raw string with key 'A' which may be invalid or duplicate."), 1);
}

TEST_F(DictionaryParse, BrokenXmlOrAMissingRootWarnsWithTheTextAndWhere) {
    localization.SetLanguage(fw::Language::English);
    struct Case {
        const char* text;
        const char* where;
    };
    // The first text breaks off inside a tag, so the XML parser itself fails and its message
    // carries a line position. The second is well-formed XML and fails only because its root
    // element is Strings.
    for (const Case& c :
         {Case{"<Dictionaries>\n  <Dictionary Language=\"English\">\n    <String Key=\"A\" Value=\"1\"\n", "line "},
          Case{"<Strings><String Key=\"A\" Value=\"1\"/></Strings>", "'Dictionaries' is missing"}}) {
        log.Clear();
        EXPECT_FALSE(XmlLocalizationHelper::ParseDictionary(localization, c.text, {})) << c.text;
        const auto lines = log.All();
        // This must be an ASSERT, since lines[0] is read next and would be out of range if nothing
        // was logged.
        ASSERT_EQ(lines.size(), 1u);
        const std::string& m = lines[0].text;
        // rfind with position 0 can only match at the start, so this is a starts-with check. The
        // warning quotes the whole source text, line breaks included, before the reason.
        EXPECT_EQ(m.rfind(std::string("Can not parse dictionary '") + c.text + "' with exception '", 0), 0u) << m;
        EXPECT_NE(m.find(c.where), std::string::npos) << m;
    }
    EXPECT_EQ(localization.DictionaryCount(), 0);
}

TEST_F(DictionaryParse, TheShippedDictionaryHasTheSplashTextsInEveryLanguage) {
    std::string text = ReadFile(kShippedAssets + "/Game/Localization/DefaultDictionary.xml");
    for (auto lang : {fw::Language::English, fw::Language::ChineseSimplified, fw::Language::ChineseTraditional}) {
        // The same keys come back for each language, so the strings of the previous one have to be
        // dropped first or the parse would stop at a duplicate.
        localization.Clear();
        localization.SetLanguage(lang);
        ASSERT_TRUE(localization.ParseDictionary(text)) << fw::LanguageName(lang);
        for (const char* key : {"Splash_Tagline", "Splash_Loading", "Splash_Tip", "Splash_LoadFailed",
                                "Splash_ErrorAtColumn", "Splash_ErrorAtLine", "Splash_ErrorMore"})
            EXPECT_TRUE(localization.HasRawString(key)) << fw::LanguageName(lang) << " " << key;
    }
}

using BuildData = BoundServices;

TEST_F(BuildData, ReadsTheBuildInfoJson) {
    Assets({{"Game/Configs/BuildInfo.json",
             R"({"GameVersion": "1.2.3", "InternalVersion": 42, "CheckVersionUrl": "https://x"})"}});
    BuildDataComponent b;
    b.SetBuildInfoTextAsset("Game/Configs/BuildInfo.json");
    b.InitBuildInfo();
    ASSERT_NE(b.BuildInfo(), nullptr);
    EXPECT_EQ(b.BuildInfo()->GameVersion, "1.2.3");
    EXPECT_EQ(b.BuildInfo()->InternalVersion, 42);
    EXPECT_EQ(b.BuildInfo()->CheckVersionUrl, "https://x");
}

TEST_F(BuildData, MissingOrEmptyInfoOnlyLogsAndLeavesItNull) {
    Assets({{"Game/Configs/Empty.json", ""}});
    // A file with no content and a file that isn't there are treated alike: one Info line, no
    // warning, and BuildInfo stays null. Callers must therefore check for null.
    for (const char* asset : {"Game/Configs/Empty.json", "Game/Configs/Missing.json", ""}) {
        log.Clear();
        BuildDataComponent b;
        b.SetBuildInfoTextAsset(asset);
        b.InitBuildInfo();
        EXPECT_EQ(b.BuildInfo(), nullptr) << asset;
        EXPECT_EQ(log.CountExact(LogLevel::Info, "Build info can not be found or empty."), 1) << asset;
    }
}

TEST_F(BuildData, UnparsableInfoWarnsAndNamesTheFile) {
    // Three different ways to fail: a syntax error, valid JSON with a string where a number
    // belongs, and valid JSON whose root is an array instead of an object.
    Assets({{"Game/Configs/Bad.json", "{\n  \"GameVersion\": \"1\",\n  oops\n}"},
            {"Game/Configs/Typed.json", R"({"InternalVersion": "seven"})"},
            {"Game/Configs/Array.json", "[1, 2]"}});
    for (const char* asset : {"Game/Configs/Bad.json", "Game/Configs/Typed.json", "Game/Configs/Array.json"}) {
        log.Clear();
        BuildDataComponent b;
        b.SetBuildInfoTextAsset(asset);
        b.InitBuildInfo();
        EXPECT_EQ(b.BuildInfo(), nullptr) << asset;
        const auto lines = log.All();
        // Exactly two lines are expected: a general one, then the detail, which starts with the
        // asset name so that the broken file can be found from the log.
        ASSERT_EQ(lines.size(), 2u) << asset;
        EXPECT_EQ(lines[0].text, "Parse build info failure.");
        EXPECT_EQ(lines[1].text.rfind(asset, 0), 0u) << lines[1].text;
    }
    // The error pointer is optional: with nullptr the caller just gets nullopt.
    EXPECT_EQ(BuildDataComponent::ParseBuildInfo("{\n  \"GameVersion\": \"1\",\n  oops\n}", "f.json", nullptr),
              std::nullopt);
    std::string err;
    BuildDataComponent::ParseBuildInfo("{\n  \"GameVersion\": \"1\",\n  oops\n}", "f.json", &err);
    EXPECT_EQ(err.rfind("f.json:3:", 0), 0u) << err;
    // 1e999 follows the JSON grammar but is too large for a double. It has to come back as an
    // ordinary parse failure with the same file and line prefix, even though it is not a syntax
    // error.
    EXPECT_EQ(BuildDataComponent::ParseBuildInfo("{\n  \"GameVersion\": \"1\",\n  \"InternalGameVersion\": 1e999\n}",
                                                 "f.json", &err),
              std::nullopt);
    EXPECT_EQ(err.rfind("f.json:3:", 0), 0u) << err;
}

TEST_F(BuildData, DefaultDictionaryGoesIntoTheLocalization) {
    Assets({{"Game/Localization/Dict.xml", kDictionary},
            {"Game/Localization/Broken.xml", "<Dictionaries>"},
            {"Game/Localization/Empty.xml", ""}});
    localization.SetLanguage(fw::Language::English);
    BuildDataComponent b;
    b.SetDefaultDictionaryTextAsset("Game/Localization/Dict.xml");
    b.InitDefaultDictionary();
    EXPECT_EQ(localization.GetRawString("Hello"), "Hello");

    // The same component goes on with an empty and then a broken dictionary. Neither may disturb
    // what the good one loaded, which is why the count is still 2 at the end.
    b.SetDefaultDictionaryTextAsset("Game/Localization/Empty.xml");
    b.InitDefaultDictionary();
    EXPECT_EQ(log.CountExact(LogLevel::Info, "Default dictionary can not be found or empty."), 1);
    b.SetDefaultDictionaryTextAsset("Game/Localization/Broken.xml");
    b.InitDefaultDictionary();
    EXPECT_EQ(log.CountExact(LogLevel::Warning, "Parse default dictionary failure."), 1);
    EXPECT_EQ(localization.DictionaryCount(), 2);
}

TEST_F(BoundServices, LoadConfigQueuesTheConfigAssetOrWarnsOnAnEmptyName) {
    fw::ConfigService config;
    config.Init(&events);
    ConfigExtension::LoadConfig(config, "");
    EXPECT_EQ(config.PendingCount(), 0);
    EXPECT_EQ(log.CountExact(LogLevel::Warning, "Config name is invalid."), 1);

    // The data row starts with a tab, which leaves the first column empty, so Scene.Main falls
    // under Name and 3 under Value.
    Assets({{"Game/Configs/DefaultConfig.txt", "#\tName\tValue\n\tScene.Main\t3\n"}});
    std::string asset;
    // Only the address of tag matters. It travels as user data through the request to the success
    // event, where the handler uses it to recognise its own load.
    int tag = 7;
    events.Subscribe<fw::LoadConfigSuccessEventArgs>(
        [&](const fw::EventSender&, const fw::LoadConfigSuccessEventArgs& e) {
            if (e.UserData.Is(&tag)) asset = e.ConfigAssetName;
        });
    ConfigExtension::LoadConfig(config, "DefaultConfig", &tag);
    EXPECT_EQ(config.PendingCount(), 1);
    // LoadConfig only queues the request. The config service has to work it off before the event
    // pool is updated, or the handler would not have seen the success event by the checks below.
    config.Update();
    events.Update();
    EXPECT_EQ(asset, AssetUtility::GetConfigAsset("DefaultConfig"));
    EXPECT_EQ(asset, "Game/Configs/DefaultConfig.txt");
    EXPECT_EQ(config.GetInt("Scene.Main"), 3);
}

TEST(AssetPaths, DataTableAndSceneTemplates) {
    EXPECT_EQ(AssetUtility::GetDataTableAsset("Param"), "Game/DataTables/Param.txt");
    EXPECT_EQ(AssetUtility::GetSceneAsset("Splash"), "Game/Scenes/Splash.json");
    EXPECT_EQ(AssetUtility::GetMusicAsset("Music_Main"), "Game/Music/Music_Main.mp3");
}

// Music on a recording backend.
class Music : public BoundServices {
protected:
    // Only the music calls are recorded. The sound effect calls return fixed answers, so tests on
    // this backend can say nothing about effects.
    struct Backend final : fw::SoundBackend {
        std::vector<std::string> played;
        int musicStops = 0;
        bool musicPlaying = false;
        int PlaySound(const std::string&, bool, float, float) override { return 1; }
        void StopSound(int, float) override {}
        bool IsPlaying(int) const override { return true; }
        void SetSoundVolume(int, float) override {}
        bool PlayMusic(const std::string& a, bool, float, float) override {
            played.push_back(a);
            musicPlaying = true;
            return true;
        }
        void StopMusic(float) override {
            // Counts each call, even when no music is playing, so that a needless second stop
            // shows up in a test.
            ++musicStops;
            musicPlaying = false;
        }
        void SetMusicVolume(float) override {}
        bool IsMusicPlaying() const override { return musicPlaying; }
    };
    // The base SetUp must come first because it unbinds GameEntry and would wipe the Sound pointer
    // set below. SoundExtension is reset because its current music id is kept outside the fixture.
    void SetUp() override {
        BoundServices::SetUp();
        SoundExtension::Reset();
        // The service only plays clips that exist; the recording backend never reads them.
        Assets({{"Game/Music/Music_Main.mp3", "x"}, {"Game/Music/Music_Menu.mp3", "x"}});
        sound.Init(&backend, &events);
        sound.AddSoundGroup("Music", 1, false, false, 1.0f);
        GameEntry::Sound = &sound;
        std::string err;
        // The Note cell is empty in both rows, hence the two tabs in a row. Id 1 gives Music_Main,
        // which becomes the path Game/Music/Music_Main.mp3 written above.
        ASSERT_TRUE(tables.CreateDataTableFromText<DRMusic>(
            "", "#\tId\tNote\tAssetName\n\t1\t\tMusic_Main\n\t2\t\tMusic_Menu\n", "Music.txt", err))
            << err;
        DataTableExtension::Bind(&tables);
    }
    // Runs in the reverse order of SetUp: the sound service shuts down while its backend and the
    // event pool still exist, and only then does the base unbind GameEntry.
    void TearDown() override {
        SoundExtension::Reset();
        sound.Shutdown();
        BoundServices::TearDown();
    }
    // Declared before sound on purpose to be kept: members are destroyed in reverse order, so the
    // backend outlives the service that points to it.
    Backend backend;
    fw::SoundService sound;
    fw::DataTableService tables;
};

TEST_F(Music, PlaysTheRowsClipLoopingAndReplacesTheOneBefore) {
    auto first = SoundExtension::PlayMusic(1);
    ASSERT_TRUE(first.has_value());
    // PlayMusic hands back a serial id, but the clip is only expected at the backend after the
    // service has been updated.
    sound.Update(0.033f, 0.033f);
    ASSERT_EQ(backend.played, std::vector<std::string>{"Game/Music/Music_Main.mp3"});
    const fw::SoundAgent& agent = sound.GetSoundGroup("Music")->Agents().at(0);
    EXPECT_TRUE(agent.Params.Loop);
    EXPECT_EQ(agent.Params.Priority, 64);
    EXPECT_FLOAT_EQ(agent.Params.FadeInSeconds, 1.0f);
    EXPECT_FLOAT_EQ(agent.Params.VolumeInSoundGroup, 1.0f);

    auto second = SoundExtension::PlayMusic(2);
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    // There is no Update between the second PlayMusic and this check, so the old music must count
    // as stopped as soon as the call returns.
    EXPECT_FALSE(sound.IsPlayingSound(*first));
    EXPECT_EQ(SoundExtension::CurrentMusicSerialId(), second);
}

TEST_F(Music, AnIdWithoutARowStillStopsTheMusicThatWasPlaying) {
    auto first = SoundExtension::PlayMusic(1);
    sound.Update(0.033f, 0.033f);
    ASSERT_TRUE(sound.IsPlayingSound(*first));
    // The old music is stopped even though the new one can't be found, so a bad id ends in silence
    // and not in the previous track playing on.
    EXPECT_EQ(SoundExtension::PlayMusic(99), std::nullopt);
    EXPECT_EQ(log.CountExact(LogLevel::Warning, "Can not load music '99' from data table."), 1);
    EXPECT_FALSE(sound.IsPlayingSound(*first));
    EXPECT_EQ(backend.musicStops, 1);
    EXPECT_EQ(SoundExtension::CurrentMusicSerialId(), std::nullopt);
    // With no current serial id this must not reach the backend, so the stop count stays at 1.
    SoundExtension::StopMusic();  // nothing left to stop
    EXPECT_EQ(backend.musicStops, 1);
}

using PreloadProgress = BoundServices;

TEST_F(PreloadProgress, StepsUntilTheTotalThenStops) {
    std::vector<float> values;
    events.Subscribe<ProgressUpdateEvent>([&](const fw::EventSender& sender, const ProgressUpdateEvent& e) {
        EXPECT_TRUE(sender.Empty());
        values.push_back(e.Value);
    });
    // The counters are static and shared by all tests, so both are set here before use.
    Global::TotalPreloadCount = 3;
    Global::PreloadCount = 0;
    // Five calls against a total of 3: the first three queue 1/3, 2/3 and 1, and the last two
    // neither raise the count nor queue an event. Nothing arrives until events.Update below.
    for (int i = 0; i < 5; ++i) Global::PreloadAssetLoaded(1);
    events.Update();
    EXPECT_EQ(values, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(Global::PreloadCount, 3);

    // A total of zero would otherwise mean dividing by zero. The call must leave the count alone
    // and send no event, so values keeps its three entries.
    Global::TotalPreloadCount = 0;  // nothing issued: nothing to report
    Global::PreloadCount = 0;
    Global::PreloadAssetLoaded(1);
    events.Update();
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(Global::PreloadCount, 0);
}

// The slider on a small object tree, as the splash template binds it.
class Slider : public BoundServices {
protected:
    // The children and the name-to-path bindings are in place before AwakeTree, so that they are
    // there when the slider wakes. The panel starts inactive, which lets the failure test see it
    // being shown.
    void SetUp() override {
        BoundServices::SetUp();
        fill = root.CreateChild("Fill")->AddComponent<Image>();
        value = root.CreateChild("Value")->AddComponent<Text>();
        GameObject* panel = root.CreateChild("Panel");
        panel->SetActive(false);
        error = panel->CreateChild("Error")->AddComponent<Text>();
        auto* fields = root.AddComponent<FieldBindings>();
        fields->fields = {
            {"ImgFill", "Fill"}, {"TxtValue", "Value"}, {"TxtError", "Panel/Error"}, {"PanelError", "Panel"}};
        slider = root.AddComponent<SplashSlider>();
        root.AwakeTree();
    }
    GameObject root{"Splash"};
    // Raw pointers into the tree under root, filled in by SetUp.
    Image* fill = nullptr;
    Text* value = nullptr;
    Text* error = nullptr;
    SplashSlider* slider = nullptr;
};

TEST_F(Slider, LabelShowsAtMostTwoDecimalsWithoutTrailingZeros) {
    struct Case {
        float value;
        const char* label;
    };
    // 2/12 is 16.666 percent and must show as 16.67, so the label rounds and does not cut off.
    // 0.105 gives 10.50 and loses one zero, while 0.25 gives 25.00 and loses the decimal point as
    // well.
    for (const Case& c : {Case{1.0f / 12, "8.33%"}, Case{2.0f / 12, "16.67%"}, Case{0.25f, "25%"}, Case{0.5f, "50%"},
                          Case{11.0f / 12, "91.67%"}, Case{1.0f, "100%"}, Case{0.105f, "10.5%"}}) {
        slider->SetValue(c.value);
        EXPECT_EQ(value->text(), c.label) << c.value;
        // The rounding is for the label only; the bar gets the value as it was passed in.
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.value);
    }
}

TEST_F(Slider, FollowsProgressEventsOnlyWhileEnabled) {
    // Fire takes over the pooled event, so e must not be used after the move. The Update delivers
    // it before the lambda returns, which lets the caller check the label at once.
    auto fire = [&](float v) {
        auto e = events.Acquire<ProgressUpdateEvent>();
        e->Value = v;
        events.Fire(nullptr, std::move(e));
        events.Update();
    };
    fire(0.5f);
    EXPECT_EQ(value->text(), "50%");
    slider->SetEnabled(false);
    fire(0.75f);
    EXPECT_EQ(value->text(), "50%");
    // A zero count shows that the disabled slider has really unsubscribed, and is not just
    // ignoring events it still receives.
    EXPECT_EQ(events.Count(ProgressUpdateEvent::EventId()), 0);
    slider->SetEnabled(true);
    fire(1.0f);
    EXPECT_EQ(value->text(), "100%");
}

TEST_F(Slider, ALoadFailureShowsWhereItHappened) {
    auto e = events.Acquire<fw::LoadDataTableFailureEventArgs>();
    e->DataTableName = "Cannon";
    e->DataTableAssetName = "Game/DataTables/Cannon.txt";
    e->ErrorMessage = "Game/DataTables/Cannon.txt:7: column 3: 'x' is not an integer";
    events.Fire(nullptr, std::move(e));
    events.Update();
    // Checks the whole chain of parents, because it is the panel above the text that was switched
    // off in SetUp.
    EXPECT_TRUE(error->gameObject()->activeInHierarchy());
    EXPECT_EQ(error->term(), SplashSlider::ErrorTerm);
    // No dictionary here: the English patterns, and the term itself as the frame.
    EXPECT_EQ(error->parameters().at("Errors"), "Game/DataTables/Cannon.txt, line 7, column 3\n'x' is not an integer");

    localization.SetLanguage(fw::Language::English);
    localization.AddRawString("Splash_ErrorAtLine", "{0} @ {1}");
    auto c = events.Acquire<fw::LoadConfigFailureEventArgs>();
    c->ConfigName = "DefaultConfig";
    c->ErrorMessage = "Game/Configs/DefaultConfig.txt:2: the row has no value";
    events.Fire(nullptr, std::move(c));
    events.Update();
    // Failures pile up, also across event types: the config failure joins the data table one and
    // does not replace it. That is why the next check searches the text instead of comparing all
    // of it.
    EXPECT_EQ(slider->Errors().size(), 2u);
    EXPECT_NE(error->parameters().at("Errors").find("Game/Configs/DefaultConfig.txt @ 2\nthe row has no value"),
              std::string::npos);
}

TEST(SplashFailure, ParsesFileLineAndColumn) {
    struct Case {
        const char* message;
        const char* file;
        int line, column;
        const char* what;
    };
    // The column may be written as ":4:" or as ": column 5:", and both are cut out of the
    // remaining text. Without a column it is 0. A message with no file and line prefix comes back
    // whole in what, with an empty file and zeros, even if it mentions a path.
    for (const Case& c : {
             Case{"Game/DataTables/Fish.txt:12:4: bad value", "Game/DataTables/Fish.txt", 12, 4, "bad value"},
             Case{"Game/DataTables/Fish.txt:12: column 5: 'q' is not an integer", "Game/DataTables/Fish.txt", 12, 5,
                  "'q' is not an integer"},
             Case{"Game/Configs/DefaultConfig.txt:3: duplicate config", "Game/Configs/DefaultConfig.txt", 3, 0,
                  "duplicate config"},
             Case{"Asset 'Game/DataTables/X.txt' not found", "", 0, 0, "Asset 'Game/DataTables/X.txt' not found"},
         }) {
        auto p = SplashSlider::ParseFailure(c.message);
        EXPECT_EQ(p.file, c.file) << c.message;
        EXPECT_EQ(p.line, c.line) << c.message;
        EXPECT_EQ(p.column, c.column) << c.message;
        EXPECT_EQ(p.what, c.what) << c.message;
    }
}

}  // namespace tw::game::test
