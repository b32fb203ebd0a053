#pragma once
// The real game booted in-process: app::Runner with the shipped game, headless, on a temporary data
// directory, with a fixed seed and optionally a scripted input, stepped frame by frame. A save can
// be seeded into save.db before the boot, as an earlier run would have left it, or written through
// the save component the moment it is bound.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Runner.h"
#include "core/UIFormId.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "framework/EntityManager.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"
#include "framework/UIManager.h"
#include "support/AssetRoots.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace tw {
class GameObject;
class KeyValueStore;
namespace game {
class GameForm;
class PersistentDataComponent;
}  // namespace game
}  // namespace tw

namespace tw::test {

// How a run starts; set what differs from the defaults: RunOptions().Cells({...}).Seed(7).
struct RunOptions {
    // The asset search path; empty: the shipped assets, then the build's generated root.
    std::vector<std::string> assetRoots;
    // Table cells to replace: the run then searches a copy of the shipped assets of its own.
    std::vector<TableCell> cells;
    std::uint64_t seed = 1234;
    app::AdsMode ads = app::AdsMode::Ask;
    // Input script lines ("<frame> <verb> <args>"). The run goes on after the last one.
    std::vector<std::string> script;
    std::string logLevel = "info";
    // Empty: a temporary data directory of the run's own. Give one to run again on the same save.
    fs::path dataDir;
    // The built-in player, and the folder its report goes to (empty: no report files).
    bool autoplay = false;
    fs::path reportDir;
    // The start leaves the tutorial where the store has it (--tutorial).
    bool tutorial = false;
    // The offscreen frame in pixels; 0: the reference 1080 x 1920.
    int windowWidth = 0, windowHeight = 0;

    RunOptions& Autoplay(fs::path report = {}) {
        autoplay = true;
        reportDir = std::move(report);
        return *this;
    }
    RunOptions& Assets(std::vector<std::string> roots) {
        assetRoots = std::move(roots);
        return *this;
    }
    RunOptions& Cells(const std::vector<TableCell>& more) {
        cells.insert(cells.end(), more.begin(), more.end());
        return *this;
    }
    // Values of the parameter table by name, as cells.
    RunOptions& Params(const std::map<std::string, std::string>& values) {
        for (auto& [name, value] : values) cells.push_back({"Param", 2, name, 3, value});
        return *this;
    }
    RunOptions& Seed(std::uint64_t value) {
        seed = value;
        return *this;
    }
    RunOptions& Ads(app::AdsMode mode) {
        ads = mode;
        return *this;
    }
    RunOptions& Script(std::vector<std::string> lines) {
        script = std::move(lines);
        return *this;
    }
    // The script as one text, a command a line.
    RunOptions& ScriptText(const std::string& text);
    RunOptions& LogAt(std::string level) {
        logLevel = std::move(level);
        return *this;
    }
    RunOptions& Tutorial(bool on = true) {
        tutorial = on;
        return *this;
    }
    RunOptions& Window(int width, int height) {
        windowWidth = width;
        windowHeight = height;
        return *this;
    }
    RunOptions& DataDir(fs::path dir) {
        dataDir = std::move(dir);
        return *this;
    }
};

class GameRun {
public:
    using SaveSeed = std::function<void(game::PersistentDataComponent&)>;

    explicit GameRun(RunOptions options = {});
    // Finishes the run (the store commits) and removes the run's own folders.
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Before Boot: writes into save.db of the data directory what an earlier run would have
    // stored (the save component's keys in `prefs`, the framework's in `settings`).
    void SeedSave(const std::function<void(KeyValueStore& prefs, KeyValueStore& settings)>& write);

    // Each boot is a fresh process start: the run-wide state of an earlier run in this process goes.
    bool Boot();
    bool Frame();
    // Steps until `done` holds after a frame (true), or `maxFrames` have run or the run ended (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void Run(int frames);
    void RunSeconds(float seconds) { Run(static_cast<int>(seconds * 30 + 0.5f)); }
    // Runs until the frame index reaches `frame`; a run that ends first fails the test.
    void RunTo(std::int64_t frame);
    // Until the save component is bound: the moment to write a save through it.
    bool UntilSaveReady(int maxFrames = 300);
    // Boots when not yet booted and runs until the main screen's form is open and the main procedure
    // has it; the form or nullptr.
    game::GameForm* UntilMainScreen(int maxFrames = 900);
    // Boot, `seed` on the bound save, the main screen open and `settle` frames more.
    game::GameForm* Start(const SaveSeed& seed = {}, int settle = 5);

    // The open main form, or nullptr.
    game::GameForm* Form() const;
    // An open form by id, or nullptr.
    template <class T>
    T* OpenForm(game::UIFormId id) const {
        return dynamic_cast<T*>(OpenFormLogic(id));
    }

    app::Runner& runner() { return *m_Runner; }
    std::int64_t FrameIndex() const { return m_Runner->FrameIndex(); }
    Engine& engine();
    fw::Services& services();
    fw::ProcedureManager& procedures();
    fw::EntityManager& entities();
    template <class T>
    bool In() {
        return procedures().CurrentProcedureAs<T>() != nullptr;
    }
    // A top-level object under the world root (a loaded scene, an entity group) by name, or nullptr.
    GameObject* SceneObject(const std::string& name);
    // Shown entities whose template is Game/Entities/<name>.json.
    int CountShown(const std::string& name);

    // Pointer input as the platform would give it, in screen pixels.
    void Inject(PointerPhase phase, Vec2 screen);
    // A press and a release on the middle of a UI object, a frame each, through the real raycast.
    void Click(GameObject* uiObject);

    // The current frame rendered offscreen, saved as `name` in the run's folder and read back.
    std::optional<Picture> Screenshot(const std::string& name);
    PixelRect ScreenRectOf(const GameObject& uiObject) { return ScreenRect(engine(), uiObject); }

    const fs::path& dataDir() const { return m_DataDir; }
    // What the desktop stand-in of the platform wrote to its analytics file, a line per event.
    std::vector<std::string> AnalyticsLines() const;
    // A folder of the run's own, for its script, screenshots and whatever a test writes.
    const fs::path& dir() const { return m_Dir.path(); }

    // Called after every frame RunUntil and Run step.
    std::function<void()> onFrame;

private:
    fw::UIFormLogic* OpenFormLogic(game::UIFormId id) const;
    TempDir m_Dir;
    fs::path m_DataDir;
    // Goes after the runner has finished.
    std::optional<CopiedAssets> m_Assets;
    std::unique_ptr<app::Runner> m_Runner;
    bool m_Booted = false;
};

}  // namespace tw::test
