// Boots the real runner headless on a small asset root, plays an input script and checks what a
// player's taps did, across a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Runner.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/Widgets.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "support/LogCapture.h"
#include "support/Picture.h"
#include "support/TempDir.h"

using namespace tw;

namespace {

const std::string kAssets = std::string(TW_SOURCE_DIR) + "/tests/app/e2e/assets";

class TestForm : public fw::UIFormLogic {
public:
    void OnInit(const fw::UserData& u) override {
        fw::UIFormLogic::OnInit(u);
        auto* fields = CachedObject()->GetComponent<FieldBindings>();
        m_Button = fields->Resolve("m_Button")->GetComponent<Button>();
        m_Count = fields->Resolve("m_Count")->GetComponent<Text>();
    }
    void OnOpen(const fw::UserData& u) override {
        fw::UIFormLogic::OnOpen(u);
        m_Count->SetText(std::to_string(Engine::Get().storage().Prefs().GetInt("Taps")));
        m_Listener = m_Button->onClick.AddListener([this] {
            auto& prefs = Engine::Get().storage().Prefs();
            prefs.SetInt("Taps", prefs.GetInt("Taps") + 1);
            m_Count->SetText(std::to_string(prefs.GetInt("Taps")));
        });
    }
    void OnClose(bool shutdown, const fw::UserData& u) override {
        m_Button->onClick.RemoveListener(m_Listener);
        fw::UIFormLogic::OnClose(shutdown, u);
    }

private:
    Button* m_Button = nullptr;
    Text* m_Count = nullptr;
    int m_Listener = 0;
};

class OpenFormProcedure : public fw::Procedure {
public:
    explicit OpenFormProcedure(fw::UIManager* ui) : m_UI(ui) {}
    void OnEnter() override { m_UI->OpenUIForm("Game/UI/UIForms/TestForm.json", "Default"); }

private:
    fw::UIManager* m_UI;
};

class TestGame : public app::IGame {
public:
    bool Start(fw::Services& s, const fw::GameOptions&) override {
        s.UI->AddUIGroup("Default", 0);
        s.UI->RegisterLogic<TestForm>("TestForm");
        std::vector<std::unique_ptr<fw::Procedure>> procs;
        procs.push_back(std::make_unique<OpenFormProcedure>(s.UI));
        return s.Procedure->Initialize(std::move(procs)) && s.Procedure->StartProcedure<OpenFormProcedure>();
    }
};

struct RunResult {
    int exitCode = -1;
    int taps = -1;
    std::vector<std::string> errors;
};

class RunnerE2E : public ::testing::Test {
protected:
    std::string WriteScript(const std::string& text) { return m_Dir.Write("script.txt", text).string(); }

    RunResult Run(const std::string& script, std::int64_t frames = -1, const std::string& screenshot = "",
                  const std::string& scriptPath = "") {
        app::Options o;
        o.headless = true;
        o.fast = true;
        o.seed = 1;
        o.dataDir = (m_Dir / "data").string();
        o.assetDirs = {kAssets};
        o.frames = frames;
        o.inputScript = !scriptPath.empty() ? scriptPath : script.empty() ? "" : WriteScript(script);
        o.screenshot = screenshot;
        o.logLevel = "warning";
        RunResult r;
        tw::test::LogCapture log;
        {
            app::Runner runner(o, [] { return std::make_unique<TestGame>(); });
            r.exitCode = runner.Run();
        }
        r.errors = log.AtLeast(LogLevel::Error);
        Storage st;
        st.Open((m_Dir / "data" / "save.db").string());
        r.taps = st.Prefs().GetInt("Taps", 0);
        st.Close();
        return r;
    }

    tw::test::TempDir m_Dir{"e2e"};
};

TEST_F(RunnerE2E, TapsByPathAndByNameReachTheButtonAndSurviveARestart) {
    RunResult first =
        Run("# open, then tap the button twice\n"
            "10 tap TestForm/Panel/Button_Press\n"
            "14 tap @Button_Press\n"
            "20 quit\n");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.errors.empty()) << first.errors.front();
    EXPECT_EQ(first.taps, 2);

    // Same data dir: the count comes back and grows on.
    RunResult second = Run("8 tap @Button_Press\n12 quit\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.taps, 3);
}

TEST_F(RunnerE2E, ATapBesideTheButtonDoesNothing) {
    // Reference pixels, top-left origin: the button sits at the centre of the 1080 x 1920 canvas,
    // 60 px below it; (100, 100) is far outside.
    RunResult r = Run("10 down 100 100\n11 up 100 100\n12 down 540 1020\n13 up 540 1020\n20 quit\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.taps, 1);
}

TEST_F(RunnerE2E, BadScriptsStopTheRun) {
    // A malformed line is reported before the run starts.
    RunResult bad = Run("10 tap\nx quit\n");
    EXPECT_EQ(bad.exitCode, 2);
    ASSERT_GE(bad.errors.size(), 2u);
    EXPECT_NE(bad.errors[0].find("script.txt:1:"), std::string::npos) << bad.errors[0];
    EXPECT_NE(bad.errors[1].find("script.txt:2:"), std::string::npos) << bad.errors[1];
    EXPECT_EQ(bad.taps, 0);

    // A path that finds nothing ends the run with an error naming its line.
    RunResult missing = Run("10 tap TestForm/Panel/Nope\n20 quit\n");
    EXPECT_NE(missing.exitCode, 0);
    ASSERT_FALSE(missing.errors.empty());
    EXPECT_NE(missing.errors[0].find(":1:"), std::string::npos) << missing.errors[0];

    // Paths with an empty part name nothing (they once found the scene root or the form itself).
    for (const char* path : {"/", "//", "TestForm/", "TestForm//Panel/Button_Press", "/TestForm"}) {
        RunResult r = Run(std::string("10 tap ") + path + "\n20 quit\n");
        EXPECT_NE(r.exitCode, 0) << path;
        EXPECT_EQ(r.taps, 0) << path;
    }

    // A folder is not a script: refused before the run starts.
    RunResult folder = Run("", -1, "", m_Dir.str());
    EXPECT_EQ(folder.exitCode, 2);
    ASSERT_FALSE(folder.errors.empty());
    EXPECT_NE(folder.errors[0].find("is not a file"), std::string::npos) << folder.errors[0];

    // Binary: one error, and the run does not start.
    RunResult binary = Run("", -1, "", m_Dir.Write("shot.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10)).string());
    EXPECT_EQ(binary.exitCode, 2);
    ASSERT_EQ(binary.errors.size(), 2u);
    EXPECT_NE(binary.errors[0].find("shot.png:3: not a text file"), std::string::npos) << binary.errors[0];
}

TEST_F(RunnerE2E, AnEmptyScriptEndsAHeadlessRunAtOnce) {
    // Without a frame limit a headless run ends with its script; an empty one once kept it going.
    for (const char* text : {"", "# nothing yet\n\n   \n"}) {
        RunResult r = Run("", -1, "", m_Dir.Write("empty.txt", text).string());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_TRUE(r.errors.empty()) << r.errors.front();
        EXPECT_EQ(r.taps, 0);
    }
}

TEST_F(RunnerE2E, FramesLimitAndScreenshot) {
    auto png = (m_Dir / "shot.png").string();
    RunResult r = Run("", 30, png);
    EXPECT_EQ(r.exitCode, 0);
    std::string error;
    const auto shot = tw::test::Picture::Load(png, &error);
    ASSERT_TRUE(shot) << error;
    ASSERT_EQ(shot->width(), 1080);
    ASSERT_EQ(shot->height(), 1920);
    // The test form as laid out on the reference surface: its background all over, its button
    // below the middle (left of its label).
    EXPECT_TRUE(Near(shot->Average({40, 40, 200, 200}), {0x1B, 0x4F, 0x72}, 6));
    EXPECT_TRUE(Near(shot->Average({350, 950, 60, 140}), {0xF5, 0xB0, 0x41}, 6));
}

}  // namespace
