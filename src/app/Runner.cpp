/*
 * Runs the program in one of three ways: a check of the templates and game data, a save export or
 * import, or a full run of boot, frame loop and shutdown. Boot brings things up from the bottom,
 * engine, then framework, then game, and Finish takes them down again while the layers below are
 * still there. Each frame lets the script and the autoplayer act first, then takes window events,
 * delivers messages, updates, draws, and decides whether the run goes on. The quit flag, the exit
 * code and the frame counter carry the outcome from one step to the next.
 */
#include "app/Runner.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/FrameStats.h"
#include "app/PlayReport.h"
#include "core/SaveTransfer.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Template.h"
#include "framework/Framework.h"
#include "framework/UIManager.h"

namespace tw::app {

namespace fs = std::filesystem;

// Live state of one run, which also serves as the hooks through which a running script reaches the
// engine and the runner. Members are destroyed in reverse order, so the report, the autoplayer and
// the script player are gone before the framework, and the engine goes last, also when Boot stops
// halfway.
struct Runner::Impl : public InputScript::Hooks {
    Runner* owner = nullptr;
    Engine engine;
    fw::Framework framework;
    InputScript script;
    std::unique_ptr<InputScript::Player> player;
    std::unique_ptr<AutoPlayer> autoPlayer;
    std::unique_ptr<PlayReport> report;
    bool scriptFailed = false;
    // Frames a headless run still steps after the game reported a fatal error (0: a window, which
    // stays until closed); -1: none reported.
    int framesAfterFatal = -1;
    int logFileSink = 0;
    // When the next windowed frame is due; Frame moves it forward by one frame length at a time.
    std::chrono::steady_clock::time_point nextFrame;
    // The window state the game was last told about, so that it hears of changes only.
    bool focused = true;
    bool minimized = false;
    FrameStats stats;
    std::chrono::steady_clock::time_point statsReported;

    // Gives the canvas point of an object for the script, or nothing when the path matches no
    // object. An object with a rect gives the centre of that rect, not its pivot.
    std::optional<Vec2> ResolvePath(const std::string& path) override {
        GameObject* obj = owner->ResolveObject(path);
        if (!obj) return std::nullopt;
        if (obj->HasRect()) {
            Rect r = obj->LocalRect();
            return obj->transform().TransformPoint(r.Center());
        }
        // A world object: through the camera to the screen, then to the canvas.
        Vec2 screen = engine.renderer().camera().WorldToScreen(obj->transform().Position());
        return engine.renderer().ScreenToCanvas(screen);
    }
    void Message(const std::string& object, const std::string& method, const std::string& arg) override {
        engine.messages().Post(object, method, arg);
    }
    // A failed screenshot here is only logged and the script goes on, while a failed final
    // screenshot in Finish changes the exit code.
    void Screenshot(const std::string& file) override {
        std::string err;
        if (engine.SaveScreenshot(file, &err)) Log::Info("Screenshot saved to '" + file + "'.");
        else Log::Error("Screenshot '" + file + "' failed: " + err);
    }
    void Quit() override { owner->m_Quit = true; }
    // Only sets a flag; Frame reads it right after the script step and ends the run with code 1.
    void Error(const std::string& message) override {
        Log::Error(message);
        scriptFailed = true;
    }
};

Runner::Runner(Options options, GameFactory factory) : m_Options(std::move(options)), m_Factory(std::move(factory)) {}

// Covers step-wise use where the caller never got to Finish; after a Finish the flag is clear and
// nothing runs twice.
Runner::~Runner() {
    if (m_Booted) Finish();
}

// Both accessors need the state that Boot creates, so they must not be called before it.
Engine& Runner::engine() { return m_Impl->engine; }
fw::Services& Runner::services() { return m_Impl->framework.services(); }

namespace {
// Looks for a match in one tree. By name, the root or an active descendant with that name; by
// path, the first part must be the root's own name and the rest is looked up below it, so
// "GameForm/Top/Button" asks GameForm for "Top/Button".
GameObject* FindIn(GameObject* root, const std::string& path, bool byName) {
    if (!root) return nullptr;
    if (byName) {
        if (root->name() == path && root->activeInHierarchy()) return root;
        std::vector<GameObject*> stack{root};
        // Depth-first, children in order, active objects only.
        std::function<GameObject*(GameObject*)> walk = [&](GameObject* o) -> GameObject* {
            for (auto& ch : o->children()) {
                // Skipping a child skips its whole subtree, so checking each object's own active
                // flag on the way down is enough.
                if (ch->IsDestroyed() || !ch->activeSelf()) continue;
                if (ch->name() == path) return ch.get();
                if (auto* f = walk(ch.get())) return f;
            }
            return nullptr;
        };
        return walk(root);
    }
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    if (root->name() != first) return nullptr;
    if (slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}
}  // namespace

// Open forms are searched before the world, topmost first, so when two forms hold the same name
// the one in front wins. A leading '@' switches from path to name search.
GameObject* Runner::ResolveObject(const std::string& path) {
    if (!m_Impl || path.empty()) return nullptr;
    bool byName = path[0] == '@';
    std::string p = byName ? path.substr(1) : path;
    // Every part of a path names an object: "/", "//" and "GameForm/" are refused.
    if (p.empty() || p.front() == '/' || p.back() == '/' || p.find("//") != std::string::npos) return nullptr;
    if (auto* ui = m_Impl->framework.services().UI)
        for (auto* form : ui->TopFormsFirst())
            if (auto* found = FindIn(form->gameObject(), p, byName)) return found;
    // Then the scene: every object under the world root (scenes, entity groups, the rest).
    GameObject& world = m_Impl->engine.world();
    for (auto& top : world.children()) {
        if (top->IsDestroyed()) continue;
        if (auto* found = FindIn(top.get(), p, byName)) return found;
        // A path may also leave out the top object's name: with a top object "Scene" holding
        // "Tree", both "Scene/Tree" and "Tree" are found.
        if (!byName)
            if (auto* found = top->Find(p)) return found;
    }
    return nullptr;
}

// Uses a throwaway engine without display or audio and collects every problem before printing, so
// one run lists them all. The game is created but not started. Returns 1 for any problem or a
// failed engine start.
int Runner::CheckData() {
    Assets::SetRoots(m_Options.assetDirs.empty() ? DefaultAssetRoots() : m_Options.assetDirs);
    std::vector<std::string> problems;
    // Templates: every JSON object tree under Game/ must build.
    Engine probe;
    EngineConfig cfg;
    cfg.display = DisplayMode::None;
    cfg.audio = false;
    cfg.assetRoots = Assets::Roots();
    std::string err;
    if (!probe.Init(cfg, &err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    // The game first: its templates name components that it registers.
    auto game = m_Factory ? m_Factory() : nullptr;
    auto templates = Assets::List("Game", ".json");
    std::printf("Checking %zu templates under Game/ of %s ...\n", templates.size(), Assets::DescribeRoots().c_str());
    for (auto& t : templates)
        for (auto& e : probe.templates().Check(t)) problems.push_back(e);
    if (game) {
        std::printf("Checking the game's data ...\n");
        for (auto& e : game->CheckData()) problems.push_back(e);
    }
    probe.Shutdown();
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("Data check passed.\n");
        return 0;
    }
    std::printf("Data check failed: %zu problem(s).\n", problems.size());
    return 1;
}

// Checks what the user supplied first, so a bad script or report folder ends with code 2 before
// the engine starts; later failures give code 1. On false nothing is shut down here: Run does
// that.
bool Runner::Boot() {
    m_Impl = std::make_unique<Impl>();
    m_Impl->owner = this;
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(m_Options.logLevel, level);
    Log::SetLevel(level);

    if (!m_Options.inputScript.empty()) {
        // The error code overload keeps a bad path from throwing, and the regular file test turns
        // away folders, which some platforms would let a stream open.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(m_Options.inputScript, ec)) {
            Log::Error("The input script '" + m_Options.inputScript + "' is not a file.");
            m_ExitCode = 2;
            return false;
        }
        std::ifstream in(m_Options.inputScript, std::ios::binary);
        if (!in) {
            Log::Error("Cannot read the input script '" + m_Options.inputScript + "'.");
            m_ExitCode = 2;
            return false;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<std::string> errors;
        if (!InputScript::Parse(ss.str(), m_Options.inputScript, m_Impl->script, errors)) {
            for (auto& e : errors) Log::Error(e);
            Log::Error("The input script has errors; the run does not start.");
            m_ExitCode = 2;
            return false;
        }
        // An empty script still ends a headless run when it is done, at once.
        if (m_Impl->script.Commands().empty())
            Log::Warning("The input script '" + m_Options.inputScript + "' has no commands.");
    }

    if (m_Options.autoplay) {
        // A report folder that cannot be written stops the run before it starts.
        m_Impl->report = std::make_unique<PlayReport>(m_Options.reportDir);
        std::string reportError;
        if (!m_Impl->report->Open(&reportError)) {
            Log::Error(reportError);
            m_ExitCode = 2;
            return false;
        }
    }

    EngineConfig cfg;
    cfg.dataDir = m_Options.dataDir.empty() ? DefaultDataDir() : m_Options.dataDir;
    cfg.assetRoots = m_Options.assetDirs.empty() ? DefaultAssetRoots() : m_Options.assetDirs;
    // Without a given seed the clock supplies one, so runs differ; pass a seed to repeat a run.
    cfg.seed = m_Options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    cfg.audio = !m_Options.headless;
    if (m_Options.headless) {
        // The offscreen surface has the reference size, unless a window shape was asked for.
        cfg.display = DisplayMode::Offscreen;
        cfg.width = m_Options.windowGiven ? m_Options.windowWidth : 1080;
        cfg.height = m_Options.windowGiven ? m_Options.windowHeight : 1920;
    } else {
        cfg.display = DisplayMode::Window;
        cfg.width = m_Options.windowWidth;
        cfg.height = m_Options.windowHeight;
    }
    std::error_code ec;
    // A failure here is not fatal: it shows up as the warning about the log file just below.
    fs::create_directories(cfg.dataDir, ec);
    if (!Log::OpenFile(cfg.dataDir + "/tidewick.log"))
        Log::Warning("Cannot write the log file in '" + cfg.dataDir + "'.");
    std::string err;
    if (!m_Impl->engine.Init(cfg, &err)) {
        Log::Error(err);
        m_ExitCode = 1;
        return false;
    }
    for (const auto& root : cfg.assetRoots)
        if (!fs::is_directory(root, ec)) Log::Warning("The asset root '" + root + "' does not exist.");
    if (!m_Impl->framework.Init(m_Impl->engine)) {
        Log::Error("The application framework failed to start.");
        m_ExitCode = 1;
        return false;
    }
    // The factory is optional; without it the loop runs the engine and framework alone, which is
    // why the game pointer is tested wherever it is used.
    if (m_Factory) {
        m_Game = m_Factory();
        fw::GameOptions gameOptions;
        gameOptions.ads = m_Options.ads;
        gameOptions.autoplay = m_Options.autoplay;
        gameOptions.tutorial = m_Options.tutorial;
        if (!m_Game->Start(m_Impl->framework.services(), gameOptions)) {
            Log::Error("The game failed to start.");
            m_ExitCode = 1;
            return false;
        }
    }
    // With autoplay but no game there is a report and no autoplayer, so later code tests both
    // before using the report.
    if (m_Options.autoplay && m_Game) {
        m_Impl->autoPlayer = std::make_unique<AutoPlayer>(m_Impl->engine, m_Options.ads);
    }
    if (!m_Options.inputScript.empty()) {
        m_Impl->player = std::make_unique<InputScript::Player>(m_Impl->script, m_Impl->engine.input());
        Renderer* r = &m_Impl->engine.renderer();
        m_Impl->player->canvasToScreen = [r](Vec2 c) { return r->CanvasToScreen(c); };
        // The canvas size is read on every call, so a resize takes effect. The y axis flips
        // because canvas y grows upwards: on a canvas 2400 high, reference y 480 scales to 600 and
        // becomes canvas y 1800. The x value passes through unscaled.
        m_Impl->player->referenceToScreen = [r](Vec2 topLeft) {
            Vec2 canvas = r->CanvasSize();
            // Reference pixels of a 1080 x 1920 canvas, top-left origin, mapped onto the real canvas.
            return r->CanvasToScreen({topLeft.x, canvas.y - topLeft.y * (canvas.y / 1920.0f)});
        };
    }
    // Set only once everything is up. Until then Frame refuses to run and Finish merely returns
    // the exit code.
    m_Booted = true;
    m_Impl->nextFrame = std::chrono::steady_clock::now();
    m_Impl->statsReported = m_Impl->nextFrame;
    std::string roots;
    for (const auto& root : Assets::Roots()) roots += (roots.empty() ? "'" : ", '") + root + "'";
    Log::Info("Tidewick started (data '" + cfg.dataDir + "', assets " + roots + ").");
    return true;
}

// Runs one whole frame and returns whether another should follow. A quit from the script or the
// window still lets the current frame finish; only a script error leaves at once, before the frame
// begins and without counting it.
bool Runner::Frame() {
    if (!m_Booted || m_Quit) return false;
    Engine& e = m_Impl->engine;
    const auto frameStart = std::chrono::steady_clock::now();
    if (m_Impl->player) m_Impl->player->Step(m_Frame, *m_Impl);
    if (m_Impl->autoPlayer) m_Impl->autoPlayer->Step(m_Frame);
    if (m_Impl->scriptFailed) {
        m_ExitCode = 1;
        return false;
    }
    const WindowEvents& w = e.BeginFrame();
    if (w.quit) m_Quit = true;
    if (m_Game) {
        // The stored flag filters repeated events. If focus is lost and regained within one frame,
        // the game gets both calls, in that order.
        if (w.focusLost && m_Impl->focused) {
            m_Impl->focused = false;
            m_Game->OnFocusChanged(false);
        }
        if (w.focusGained && !m_Impl->focused) {
            m_Impl->focused = true;
            m_Game->OnFocusChanged(true);
        }
        if (w.minimized && !m_Impl->minimized) {
            m_Impl->minimized = true;
            m_Game->OnMinimized(true);
        }
        if (w.restored && m_Impl->minimized) {
            m_Impl->minimized = false;
            m_Game->OnMinimized(false);
        }
    }
    // Comes after the script step and before the updates, so a message the script posts this frame
    // arrives before the game's update.
    e.DeliverMessages();
    float dt = e.clock().DeltaTime(), real = e.clock().UnscaledDeltaTime();
    m_Impl->framework.Update(dt, real);
    if (m_Game) {
        m_Game->Update(dt, real);
        // The negative test makes the error log once. Headless, the counter starts at 2, drops to
        // 1 on the next frame and to 0 on the one after, which is the last; in a window it starts
        // at 0 and never counts.
        if (std::string fatal = m_Game->FatalError(); !fatal.empty() && m_Impl->framesAfterFatal < 0) {
            Log::Error("The game cannot start: " + fatal + " Run with --check-data to list every problem.");
            m_ExitCode = 1;
            // A window keeps the splash with the error until the player closes it; a headless run
            // would wait forever, so it ends once the splash has drawn the error.
            m_Impl->framesAfterFatal = e.ActiveDisplay() == DisplayMode::Window ? 0 : 2;
        } else if (m_Impl->framesAfterFatal > 0 && --m_Impl->framesAfterFatal == 0) {
            m_Quit = true;
        }
    }
    e.UpdateWorld();
    // Headless runs draw only what is saved; a window draws every frame.
    bool last = m_Options.frames >= 0 && m_Frame + 1 >= m_Options.frames;
    e.RenderFrame(e.ActiveDisplay() == DisplayMode::Window && !m_Impl->minimized);
    e.EndFrame();
    if (m_Options.stats) {
        using namespace std::chrono;
        const auto now = steady_clock::now();
        // Measured before the pacing sleep, so waiting does not count. A frame of 12 ms with 5 ms
        // of drawing is added as 7 and 5.
        const double work = duration<double>(now - frameStart).count(), draw = e.LastDrawSeconds();
        m_Impl->stats.Add(work - draw, draw);
        if (now - m_Impl->statsReported >= seconds(5)) {
            m_Impl->statsReported = now;
            std::printf("stats, last 5 s: %s\n", FrameStats::Format(m_Impl->stats.TakeWindow()).c_str());
            std::fflush(stdout);
        }
    }
    // From here on the counter means frames completed: the report first sees 1, and a limit of 3
    // stops after frames 0, 1 and 2.
    ++m_Frame;
    if (m_Impl->report && m_Impl->autoPlayer) m_Impl->report->Frame(m_Frame, *m_Impl->autoPlayer);
    if (m_Options.frames >= 0 && m_Frame >= m_Options.frames) m_Quit = true;
    // With no frame limit, a finished script ends a run without a window; a window stays open for
    // the player.
    if (m_Options.frames < 0 && m_Impl->player && m_Impl->player->Done() && e.ActiveDisplay() != DisplayMode::Window)
        m_Quit = true;
    (void)last;
    if (e.ActiveDisplay() == DisplayMode::Window && !m_Options.fast) {
        using namespace std::chrono;
        // The due time advances by a fixed step, not from the present moment, so a slightly late
        // frame is made up by shorter sleeps. At 30 frames a second a step is about 33 ms. Once
        // the lag passes 200 ms the schedule restarts from now.
        m_Impl->nextFrame += duration_cast<steady_clock::duration>(duration<double>(1.0 / e.clock().FrameRate()));
        auto now = steady_clock::now();
        if (m_Impl->nextFrame > now) std::this_thread::sleep_until(m_Impl->nextFrame);
        else if (now - m_Impl->nextFrame > milliseconds(200)) m_Impl->nextFrame = now;  // don't race to catch up
    }
    return !m_Quit;
}

// Safe to call again: the flag is cleared first, and a second call only returns the exit code. The
// screenshot comes before any shutdown because it needs the engine.
int Runner::Finish() {
    if (!m_Booted) return m_ExitCode;
    m_Booted = false;
    if (!m_Options.screenshot.empty()) {
        std::string err;
        if (m_Impl->engine.SaveScreenshot(m_Options.screenshot, &err)) {
            Log::Info("Screenshot saved to '" + m_Options.screenshot + "'.");
        } else {
            Log::Error("Screenshot '" + m_Options.screenshot + "' failed: " + err);
            // An earlier failure code is kept.
            if (m_ExitCode == 0) m_ExitCode = 1;
        }
    }
    if (m_Options.stats) {
        std::printf("stats, whole run: %s\n", FrameStats::Format(m_Impl->stats.Total()).c_str());
        std::fflush(stdout);
    }
    // The report reads the autoplayer and the running game, so it is written and released before
    // either goes.
    if (m_Impl->report && m_Impl->autoPlayer) {
        m_Impl->report->Finish(m_Frame, *m_Impl->autoPlayer);
        m_Impl->report.reset();
    }
    m_Impl->autoPlayer.reset();
    // The game shuts down while the framework's services still work, but the object itself is
    // freed only after the framework has stopped.
    if (m_Game) m_Game->Shutdown();
    m_Impl->framework.Shutdown();
    m_Game.reset();
    m_Impl->engine.CommitNow();
    m_Impl->engine.Shutdown();
    Log::Info("Tidewick stopped after " + std::to_string(m_Frame) + " frames.");
    Log::CloseFile();
    return m_ExitCode;
}

// Works on the data folder without starting the engine. If both options are given, only the export
// happens. A failed export returns 1, a failed import 2, as bad input.
int Runner::TransferSave() {
    const std::string dataDir = m_Options.dataDir.empty() ? DefaultDataDir() : m_Options.dataDir;
    std::string error;
    if (!m_Options.exportSave.empty()) {
        if (!game::ExportSave(dataDir, m_Options.exportSave, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("Exported the save of '%s' to '%s'.\n", dataDir.c_str(), m_Options.exportSave.c_str());
        return 0;
    }
    std::string backup;
    if (!game::ImportSave(dataDir, m_Options.importSave, &error, &backup)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::printf("Imported '%s' into '%s'", m_Options.importSave.c_str(), dataDir.c_str());
    if (!backup.empty()) std::printf("; the save it replaced is kept as '%s'", backup.c_str());
    std::printf(".\n");
    return 0;
}

int Runner::Run() {
    if (m_Options.checkData) return CheckData();
    if (!m_Options.exportSave.empty() || !m_Options.importSave.empty()) return TransferSave();
    if (!Boot()) {
        // Boot can fail before the engine was initialised, for example on a bad script, so the
        // shutdown depends on there being a current engine. Finish would not help, as the run
        // never counted as booted.
        if (m_Impl && m_Impl->engine.Current()) m_Impl->engine.Shutdown();
        // A failed boot never reports success, even if no code was set.
        return m_ExitCode ? m_ExitCode : 1;
    }
    std::int64_t reported = 0;
    while (Frame()) {
        // Progress for long headless runs with a frame limit: with 2000 frames, lines appear at
        // 900 and 1800. Autoplay is left out because its report prints its own progress.
        if (m_Options.headless && !m_Options.autoplay && m_Options.frames > 1000 && m_Frame - reported >= 900) {
            reported = m_Frame;
            std::fprintf(stderr, "... frame %lld of %lld\n", static_cast<long long>(m_Frame),
                         static_cast<long long>(m_Options.frames));
        }
    }
    return Finish();
}

}  // namespace tw::app
