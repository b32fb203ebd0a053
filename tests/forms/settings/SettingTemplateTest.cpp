// A broken form template in the real game: a field left out or bound to the wrong kind of child
// is named once and the form goes on without it; a value of the wrong type or a path to nowhere
// keeps the form shut. Either way the main screen stays and nothing stored changes.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameEntry.h"
#include "core/SoundExtension.h"
#include "core/UIFormId.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Widgets.h"
#include "forms/SettingForm.h"
#include "mainscreen/GameForm.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"

namespace tw::game::test {
namespace {

using namespace tw::test;
using Json = nlohmann::json;

constexpr const char* kTemplate = "Game/UI/UIForms/SettingForm.json";

struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    bool opens;
    LogLevel level;
    std::string message;  // part of one log line
};

TEST(SettingTemplate, ABrokenTemplateIsNamedAndTheGameGoesOn) {
    const Case cases[] = {
        {"a field left out", [](Json& t) { t["fields"].erase("CloseButton"); }, true, LogLevel::Warning,
         std::string(kTemplate) +
             ": field 'CloseButton' is not in the template's \"fields\"; SettingForm goes on without it."},
        {"a field bound to a text", [](Json& t) { t["fields"]["MusicButton"] = "Frame/TitleText"; }, true,
         LogLevel::Warning, std::string(kTemplate) + ": field 'MusicButton' is bound to 'TitleText', which has no"},
        {"a field of the wrong type", [](Json& t) { t["fields"]["CloseButton"] = 5; }, false, LogLevel::Error,
         "expected a child path for field 'CloseButton'"},
        {"a field to nowhere", [](Json& t) { t["fields"]["CloseButton"] = "Frame/Nope"; }, false, LogLevel::Error,
         "field 'CloseButton' names the child path 'Frame/Nope', which does not exist"},
        {"no fields at all", [](Json& t) { t["fields"] = Json::array(); }, false, LogLevel::Error,
         "expected an object mapping member names to child paths"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopiedAssets assets;
        Json t = Json::parse(assets.Read(kTemplate));
        c.edit(t);
        assets.Write(kTemplate, t.dump(2));

        GameRun run(RunOptions().Assets(assets.Roots()));
        GameForm* main = run.Start();
        ASSERT_NE(main, nullptr);
        const bool musicMuted = SoundExtension::IsMuted(SoundExtension::MusicGroup);
        const bool soundMuted = SoundExtension::IsMuted(SoundExtension::SoundGroup);
        LogCapture log;
        run.Click(main->gameObject()->Find("Panel_Title/Button_Setting"));
        run.Run(20);
        EXPECT_EQ(run.OpenForm<SettingForm>(UIFormId::SettingForm) != nullptr, c.opens);
        EXPECT_EQ(log.Count(c.level, c.message), 1) << (log.Lines(c.level).empty() ? "" : log.Lines(c.level)[0]);
        if (c.level == LogLevel::Error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, kTemplate));
        }

        // The form's other parts still work, or the main screen is still there to play on.
        if (SettingForm* form = run.OpenForm<SettingForm>(UIFormId::SettingForm); form && form->SoundButton) {
            run.Click(form->SoundButton->gameObject());
            run.Run(3);
            EXPECT_NE(SoundExtension::IsMuted(SoundExtension::SoundGroup), soundMuted);
        }
        run.Run(30);
        EXPECT_EQ(run.OpenForm<GameForm>(UIFormId::GameForm), main);
        EXPECT_EQ(SoundExtension::IsMuted(SoundExtension::MusicGroup), musicMuted);
    }
}

}  // namespace
}  // namespace tw::game::test
