/*
 * Turns RunOptions into the runner's options and drives the game from there. The constructor only
 * prepares the runner, which leaves room for SeedSave before Boot. After Boot the stepping methods
 * advance frames, and UntilMainScreen and Start build on them to bring the game to a known state.
 * The lookups and pointer helpers then read or poke the running game through the runner's engine
 * and services.
 */
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "bridge/DesktopGameActivity.h"
#include "core/GameEntry.h"
#include "core/Global.h"
#include "core/PersistentDataComponent.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "framework/EntityManager.h"
#include "framework/Services.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "startup/ProcedureMain.h"
#include "startup/TidewickGame.h"

namespace tw::test {

// Appends to the script, while Script replaces it. Blank lines are dropped: "a\n\nb" adds "a" and
// "b".
RunOptions& RunOptions::ScriptText(const std::string& text) {
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) script.push_back(line);
    return *this;
}

GameRun::GameRun(RunOptions options) : m_Dir("run") {
    m_DataDir = options.dataDir.empty() ? m_Dir / "data" : options.dataDir;
    app::Options o;
    o.headless = true;
    o.assetDirs = options.assetRoots.empty() ? GameAssetRoots() : options.assetRoots;
    if (!options.cells.empty()) {
        // This marks the test as failed but does not stop: the run goes on with the copy of the
        // shipped assets, not with the given roots.
        if (!options.assetRoots.empty())
            ADD_FAILURE() << "table cells are replaced in a copy of the shipped assets only";
        // Held as a member because the runner reads from these folders for as long as it lives.
        m_Assets.emplace();
        m_Assets->SetCells(options.cells);
        o.assetDirs = m_Assets->Roots();
    }
    o.dataDir = m_DataDir.string();
    o.seed = options.seed;
    o.ads = options.ads;
    o.logLevel = options.logLevel;
    o.autoplay = options.autoplay;
    o.reportDir = options.reportDir.string();
    o.tutorial = options.tutorial;
    // Both sides must be positive; with just one given, the size stays at the default.
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        o.windowWidth = options.windowWidth;
        o.windowHeight = options.windowHeight;
        o.windowGiven = true;
    }
    if (!options.script.empty()) {
        std::string text;
        for (const std::string& line : options.script) text += line + "\n";
        // The runner takes its script as a file path, so the lines are joined and written to the
        // run's own folder.
        o.inputScript = m_Dir.Write("input.txt", text).string();
        // A headless run ends with its script; the checks go on after it.
        o.frames = std::numeric_limits<std::int32_t>::max();
    }
    m_Runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
}

// Finish comes first, while the data directory still exists. The members then go in reverse order
// of declaration: runner, copied assets, temporary folder.
GameRun::~GameRun() {
    if (m_Runner) m_Runner->Finish();
}

void GameRun::SeedSave(const std::function<void(KeyValueStore&, KeyValueStore&)>& write) {
    if (m_Booted) {
        ADD_FAILURE() << "SeedSave after Boot: the running game would not read it";
        return;
    }
    // The runner has not booted yet, so the data directory may not exist.
    fs::create_directories(m_DataDir);
    Storage store;
    std::string errors;
    if (!store.Open((m_DataDir / "save.db").string(), [&](const std::string& e) { errors += e + "\n"; })) {
        ADD_FAILURE() << "cannot open the seeded save: " << errors;
        return;
    }
    write(store.Prefs(), store.Settings());
    // Committed and closed before returning, so that the game finds the data in the file when it
    // opens it at Boot.
    store.CommitNow();
    store.Close();
    // Catches errors reported after a successful Open, such as a failed write or commit.
    EXPECT_EQ(errors, "");
}

// The reset has to precede the runner's boot, or it would wipe what the boot sets up. After a
// failed boot m_Booted stays false, and UntilMainScreen or Start will try again.
bool GameRun::Boot() {
    // Run-wide statics live as long as the process; a booted game starts as a fresh process would.
    game::Global::Reset();
    m_Booted = m_Runner->Boot();
    return m_Booted;
}

// Steps the runner alone, without calling onFrame.
bool GameRun::Frame() { return m_Runner->Frame(); }

// The order is frame, onFrame, then `done`, so at least one frame runs even if `done` already
// holds. The frame that ends the run gives false without asking `done`.
bool GameRun::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (!m_Runner->Frame()) return false;
        if (onFrame) onFrame();
        if (done()) return true;
    }
    return false;
}

// The condition never holds, so only the frame count or the end of the run stops it; an early end
// goes unreported.
void GameRun::Run(int frames) {
    RunUntil([] { return false; }, frames);
}

// Returns at once when the index is already at or past `frame`.
void GameRun::RunTo(std::int64_t frame) {
    while (FrameIndex() < frame) {
        if (!m_Runner->Frame()) {
            ADD_FAILURE() << "the run ended at frame " << FrameIndex() << ", before frame " << frame;
            return;
        }
        if (onFrame) onFrame();
    }
}

bool GameRun::UntilSaveReady(int maxFrames) {
    return RunUntil([] { return game::GameEntry::PersistentData != nullptr; }, maxFrames);
}

game::GameForm* GameRun::UntilMainScreen(int maxFrames) {
    if (!m_Booted && !Boot()) return nullptr;
    // Open, and taken by the main procedure (which then shows the sea).
    auto open = [this] {
        auto* main = procedures().CurrentProcedureAs<game::ProcedureMain>();
        return Form() != nullptr && main && main->GameForm() == Form();
    };
    // Tested first because RunUntil would step a frame even with the screen already open. The
    // state is tested again below rather than trusting RunUntil's result, so both paths give the
    // same answer.
    if (!open()) RunUntil(open, maxFrames);
    return open() ? Form() : nullptr;
}

game::GameForm* GameRun::Start(const SaveSeed& seed, int settle) {
    if ((!m_Booted && !Boot()) || !UntilSaveReady()) return nullptr;
    // Runs once the save is bound but before waiting for the main screen. An empty `seed` is
    // skipped.
    if (seed) seed(*game::GameEntry::PersistentData);
    if (!UntilMainScreen()) return nullptr;
    Run(settle);
    // Looked up again, since the form may have closed during the settling frames.
    return Form();
}

// Gives nullptr while the UI component is not there yet, when no such form exists, when its logic
// is of another type, or when it is not available.
game::GameForm* GameRun::Form() const {
    fw::UIForm* f = game::GameEntry::UI ? game::GameEntry::UI->GetUIForm(game::GameForm::kAssetName) : nullptr;
    auto* form = f ? dynamic_cast<game::GameForm*>(f->Logic()) : nullptr;
    return form && form->Available() ? form : nullptr;
}

fw::UIFormLogic* GameRun::OpenFormLogic(game::UIFormId id) const {
    if (!game::GameEntry::UI) return nullptr;
    fw::UIFormLogic* f = game::UIExtension::GetUIForm(*game::GameEntry::UI, id);
    return f && f->Available() ? f : nullptr;
}

Engine& GameRun::engine() { return m_Runner->engine(); }
fw::Services& GameRun::services() { return m_Runner->services(); }
fw::ProcedureManager& GameRun::procedures() { return *m_Runner->services().Procedure; }
fw::EntityManager& GameRun::entities() { return *m_Runner->services().Entity; }

// Searches direct children only and takes the first match. Destroyed objects can still be in the
// list, so they are passed over.
GameObject* GameRun::SceneObject(const std::string& name) {
    for (auto& c : engine().world().children())
        if (!c->IsDestroyed() && c->name() == name) return c.get();
    return nullptr;
}

// The name is put into the full template path: "Fish" counts the entities of
// "Game/Entities/Fish.json".
int GameRun::CountShown(const std::string& name) {
    return static_cast<int>(entities().GetEntities("Game/Entities/" + name + ".json").size());
}

void GameRun::Inject(PointerPhase phase, Vec2 screen) { engine().input().InjectPointer(phase, screen); }

void GameRun::Click(GameObject* uiObject) {
    // The point is worked out once, before the press, so the release lands on the same pixel even
    // if the press moves or scales the object.
    const Vec2 canvas = uiObject->transform().TransformPoint(uiObject->LocalRect().Center());
    const Vec2 screen = engine().renderer().CanvasToScreen(canvas);
    Inject(PointerPhase::Down, screen);
    Run(1);
    Inject(PointerPhase::Up, screen);
    Run(1);
}

std::vector<std::string> GameRun::AnalyticsLines() const {
    return ReadLines(m_DataDir / game::DesktopGameActivity::AnalyticsFile);
}

std::optional<Picture> GameRun::Screenshot(const std::string& name) {
    // Qualified because the plain name would find this member instead of the free function.
    return tw::test::Screenshot(engine(), m_Dir / name);
}

}  // namespace tw::test
