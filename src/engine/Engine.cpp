/*
 * Builds the engine's subsystems in dependency order, runs the phases of a frame on them and takes
 * them down again. Init publishes the engine through a process-wide pointer, then creates the
 * world, store, schedulers, display, input and audio, stepping down to a lesser display when one
 * fails. Each frame then runs BeginFrame, DeliverMessages, UpdateWorld, RenderFrame and EndFrame,
 * which share the object tree under m_World. Shutdown commits the store first, destroys the world
 * while the other subsystems still exist, and clears the pointer last.
 */
#include "engine/Engine.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Message.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/ScrollList.h"
#include "engine/Sequence.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"

namespace tw {

namespace {
// Set at the start of Init and cleared at the end of Shutdown; null before and after. Not an
// owner.
Engine* g_Current = nullptr;

// The flag outlives any one engine, so a second Init in the same process does not register the
// components again.
void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Instance().Register(
        "FieldBindings", [](GameObject& o, const Json& p, TemplateContext& ctx) -> Component* {
            auto* fb = o.AddComponent<FieldBindings>();
            // A missing or non-object "fields" leaves the component with no bindings and no error.
            // A bad entry is reported and the rest are kept: a number under "icon" gives an error
            // at "fields/icon".
            if (auto it = p.find("fields"); it != p.end() && it->is_object())
                for (auto& [k, v] : it->items()) {
                    if (v.is_string()) fb->fields[k] = v.get<std::string>();
                    else ctx.Error("expected a child path for field '" + k + "'", "fields/" + k);
                }
            return fb;
        });
    RegisterRenderComponents();
    RegisterInputComponents();
    RegisterTweenComponents();
    RegisterPhysicsComponents();
}
}  // namespace

Engine::Engine() = default;
Engine::~Engine() { Shutdown(); }

// Dereferences without a check, so it needs an initialised engine; use Current() where there may
// be none, and test for null.
Engine& Engine::Get() { return *g_Current; }
Engine* Engine::Current() { return g_Current; }

bool Engine::Init(const EngineConfig& config, std::string* error) {
    m_Config = config;
    g_Current = this;
    m_RunScoped.clear();
    m_Random.Seed(config.seed);
    m_Clock.Reset();
    if (!config.assetRoots.empty()) Assets::SetRoots(config.assetRoots);
    RegisterEngineComponents();

    std::error_code ec;
    if (!config.dataDir.empty()) {
        std::filesystem::create_directories(config.dataDir, ec);
        // An existing directory is not an error here. On this failure g_Current is already set but
        // the subsystems below are not created, which is why Shutdown tests pointers before using
        // them.
        if (ec) {
            if (error) *error = "Cannot create the data directory '" + config.dataDir + "': " + ec.message();
            return false;
        }
    }

    m_World = std::make_unique<GameObject>("World");
    m_World->AwakeTree();
    m_Messages = std::make_unique<MessageBus>();
    m_Templates = std::make_unique<Templates>();
    RecyclingScrollList::SetDefaultItemFactory(
        [this](const std::string& name) { return m_Templates->Instantiate(name); });

    m_Storage = std::make_unique<Storage>();
    if (config.dataDir.empty()) {
        // No data directory (data checks, tools): a store in memory, whose lack of a journal is expected.
        m_Storage->Open(":memory:", [](const std::string& m) { Log::Debug(m); });
    } else if (!m_Storage->Open(
                   config.dataDir + "/save.db", [](const std::string& m) { Log::Error(m); },
                   StorageOptions{config.dataDir + "/backups"})) {
        // Not fatal: m_Storage still holds an object, so the commits made each frame have
        // something to call.
        Log::Error("The save store could not be opened; progress will not be kept.");
    }

    // The next three subsystems are also reachable through a static current pointer. Shutdown sets
    // each pointer to null before destroying its object.
    m_Scheduler = std::make_unique<Scheduler>();
    Scheduler::SetCurrent(m_Scheduler.get());
    m_Tweens = std::make_unique<TweenManager>();
    TweenManager::SetCurrent(m_Tweens.get());
    m_Physics = std::make_unique<PhysicsWorld>();
    PhysicsWorld::SetCurrent(m_Physics.get());

    // Video: a real window when asked and possible, else the offscreen surface.
    m_Display = config.display;
    if (m_Display == DisplayMode::Window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("No display available (") + SDL_GetError() + "); rendering offscreen.");
            m_Display = DisplayMode::Offscreen;
        } else {
            // Remembers which SDL subsystems to release. It stays true even if the window fails
            // later and drawing moves offscreen.
            m_SdlVideo = true;
        }
    }
    if (m_Display != DisplayMode::Window) {
        // Events only: scripted input and quit still flow; no video device is touched.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            Log::Warning(std::string("SDL events unavailable: ") + SDL_GetError());
    }
    m_Renderer = std::make_unique<Renderer>();
    std::string rerr;
    // Follows m_Display, not the config: a window request whose video start failed already arrives
    // here as Offscreen.
    RenderBackend backend = m_Display == DisplayMode::Window      ? RenderBackend::Window
                            : m_Display == DisplayMode::Offscreen ? RenderBackend::Offscreen
                                                                  : RenderBackend::None;
    // Falls one step at a time, Window to Offscreen to None, with a new Renderer for each attempt
    // so that nothing of the failed one carries over. m_Display is lowered alongside, since the
    // audio choice below reads it.
    if (!m_Renderer->Init(backend, config.width, config.height, config.title, &rerr)) {
        if (backend == RenderBackend::Window) {
            Log::Warning("Cannot open a window (" + rerr + "); rendering offscreen.");
            m_Display = DisplayMode::Offscreen;
            m_Renderer = std::make_unique<Renderer>();
            if (!m_Renderer->Init(RenderBackend::Offscreen, config.width, config.height, config.title, &rerr)) {
                Log::Warning("Offscreen rendering unavailable (" + rerr + "); drawing nothing.");
                m_Display = DisplayMode::None;
                m_Renderer = std::make_unique<Renderer>();
                m_Renderer->Init(RenderBackend::None, config.width, config.height, config.title, nullptr);
            }
        } else if (backend == RenderBackend::Offscreen) {
            Log::Warning("Offscreen rendering unavailable (" + rerr + "); drawing nothing.");
            m_Display = DisplayMode::None;
            m_Renderer = std::make_unique<Renderer>();
            m_Renderer->Init(RenderBackend::None, config.width, config.height, config.title, nullptr);
        }
    }

    m_Input = std::make_unique<Input>();
    // Taken from the renderer, as the real surface may differ from the configured size.
    Vec2 screen = m_Renderer->ScreenSize();
    m_Input->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    m_Events = std::make_unique<EventSystem>();
    m_Events->screenToCanvas = [this](Vec2 s) { return m_Renderer->ScreenToCanvas(s); };
    m_Events->screenToWorld = [this](Vec2 s) { return m_Renderer->camera().ScreenToWorld(s); };
    m_Events->worldPicker = [this](Vec2 w) -> GameObject* {
        // The bands beside the column show only the backdrop: nothing there to touch.
        Rect view = m_Renderer->camera().ViewRect();
        // Only x is tested, edges included: with view.x = 2 and view.w = 10, points from 2 to 12
        // go on to the physics query.
        if (w.x < view.x || w.x > view.x + view.w) return nullptr;
        auto hits = m_Physics->OverlapPoint(w);
        return hits.empty() ? nullptr : hits.front()->gameObject();
    };

    m_Audio = std::make_unique<Audio>();
    // The argument is "headless": real sound needs both config.audio and a real window, so an
    // offscreen run gets the dummy driver even with audio on.
    m_Audio->Init(!config.audio || m_Display != DisplayMode::Window);
    m_LastWindowEvents = std::make_unique<WindowEvents>();
    return true;
}

void Engine::Shutdown() {
    // Makes a repeated call harmless: after an explicit Shutdown the destructor's call returns
    // here.
    if (g_Current != this) return;
    // Saves progress before teardown starts; the store stays open until the world is gone.
    if (m_Storage) m_Storage->CommitNow();
    // Objects go first: their components unregister from the subsystems below.
    if (m_World) {
        GameObject::FlushDestroyed();
        m_World.reset();
    }
    // Catches objects queued for destruction while the world itself was going down.
    GameObject::FlushDestroyed();
    if (m_Scheduler) m_Scheduler->StopAll();
    if (m_Tweens) m_Tweens->KillAll();
    m_Events.reset();
    m_Input.reset();
    if (m_Audio) m_Audio->Shutdown();
    m_Audio.reset();
    m_Renderer.reset();
    PhysicsWorld::SetCurrent(nullptr);
    m_Physics.reset();
    TweenManager::SetCurrent(nullptr);
    m_Tweens.reset();
    Scheduler::SetCurrent(nullptr);
    m_Scheduler.reset();
    if (m_Storage) m_Storage->Close();
    m_Storage.reset();
    m_Templates.reset();
    m_Messages.reset();
    // Last: everything above may still have reached these while it went.
    m_RunScoped.clear();
    // Mirrors the flags Init passed, because SDL counts references per subsystem.
    SDL_QuitSubSystem(SDL_INIT_EVENTS | (m_SdlVideo ? SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER : 0));
    m_SdlVideo = false;
    g_Current = nullptr;
}

Vec2 Engine::ScreenSize() const { return m_Renderer ? m_Renderer->ScreenSize() : Vec2{1080, 1920}; }

Vec2 Engine::CanvasSize() const { return m_Renderer ? m_Renderer->CanvasSize() : Vec2{1080, 1920}; }

const WindowEvents& Engine::BeginFrame() {
    m_Clock.Advance();
    *m_LastWindowEvents = m_Input->PollEvents();
    // A resize must reach the renderer and input before the layout and event processing below use
    // the new size.
    if (m_LastWindowEvents->resized) {
        m_Renderer->OnResize(m_LastWindowEvents->width, m_LastWindowEvents->height);
        m_Input->SetScreenSize(m_LastWindowEvents->width, m_LastWindowEvents->height);
    }
    if (m_LastWindowEvents->focusLost || m_LastWindowEvents->minimized) CommitNow();
    // Raycasts need this frame's layout even when nothing is drawn (headless).
    LayoutCanvases(*m_World);
    m_Events->Process(*m_Input, *m_World);
    return *m_LastWindowEvents;
}

// Starts at the children, so the world object itself is not considered. Destroyed or inactive
// objects are skipped with their whole subtree, while world-space canvases are searched like
// ordinary objects.
void Engine::LayoutCanvases(GameObject& obj) {
    for (auto& ch : obj.children()) {
        if (ch->IsDestroyed() || !ch->activeSelf()) continue;
        if (auto* cv = ch->GetComponent<Canvas>(); cv && !cv->worldSpace) {
            m_Renderer->LayoutRootCanvas(*ch);
            continue;  // nested canvases follow their root's rect
        }
        LayoutCanvases(*ch);
    }
}

void Engine::DeliverMessages() { m_Messages->Deliver(); }

void Engine::UpdateWorld() {
    float dt = m_Clock.DeltaTime();
    float real = m_Clock.UnscaledDeltaTime();
    m_World->UpdateTree(dt);
    // A second pass over the tree, so late updates see the results of every ordinary update.
    m_World->LateUpdateTree(dt);
    m_Physics->Step(dt);
    // Sequences and tweens get both times: with dt at 0 and real at 0.016, physics stands still
    // while they can still advance by real time.
    m_Scheduler->ResumeFrame(dt, real);
    m_Tweens->Update(dt, real);
}

void Engine::RenderFrame(bool draw) {
    m_LastDrawSeconds = 0;
    if (draw) {
        auto start = std::chrono::steady_clock::now();
        m_Renderer->Render(*m_World);
        m_Renderer->Present();
        m_LastDrawSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Runs even when nothing is drawn, so sequences waiting for the end of the frame do not stall
    // in headless runs.
    m_Scheduler->ResumeEndOfFrame();
}

void Engine::EndFrame() {
    m_Events->EndFrame();
    // Before the commit, so that anything written to the store during destruction belongs to this
    // frame.
    GameObject::FlushDestroyed();
    m_Storage->CommitFrame();
}

bool Engine::SaveScreenshot(const std::string& path, std::string* error) {
    // Draws the world as it stands now, without presenting it or advancing time.
    m_Renderer->Render(*m_World);
    return m_Renderer->SavePng(path, error);
}

void Engine::CommitNow() {
    if (m_Storage) m_Storage->CommitNow();
}

}  // namespace tw
