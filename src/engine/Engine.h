#pragma once
// The engine context: owns every platform subsystem and runs the phases of one frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace tw {

class GameObject;
class Renderer;
class Input;
class EventSystem;
class Audio;
class PhysicsWorld;
class Scheduler;
class TweenManager;
class Storage;
class MessageBus;
class Templates;
struct WindowEvents;

enum class DisplayMode { Window, Offscreen, None };

struct EngineConfig {
    DisplayMode display = DisplayMode::Window;
    int width = 540;  // window or offscreen surface in pixels
    int height = 960;
    bool audio = true;
    std::string dataDir;
    std::vector<std::string> assetRoots;  // searched in order; empty keeps the current roots
    std::uint64_t seed = 0;
    std::string title = "Tidewick";
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; valid between Init and Shutdown.
    static Engine& Get();
    static Engine* Current();

    // Brings every subsystem up. A missing display falls back to the offscreen surface and a
    // missing audio device to silence, each with a warning; only a data directory that cannot be
    // created fails.
    bool Init(const EngineConfig& config, std::string* error);
    void Shutdown();
    const EngineConfig& config() const { return m_Config; }
    DisplayMode ActiveDisplay() const { return m_Display; }

    Clock& clock() { return m_Clock; }
    Random& random() { return m_Random; }
    Renderer& renderer() { return *m_Renderer; }
    Input& input() { return *m_Input; }
    EventSystem& events() { return *m_Events; }
    Audio& audio() { return *m_Audio; }
    PhysicsWorld& physics() { return *m_Physics; }
    Scheduler& sequences() { return *m_Scheduler; }
    TweenManager& tweens() { return *m_Tweens; }
    Storage& storage() { return *m_Storage; }
    MessageBus& messages() { return *m_Messages; }
    Templates& templates() { return *m_Templates; }
    GameObject& world() { return *m_World; }

    // One object of type T for this run (caches of loaded assets, values worked out from the
    // tables): made on first use and destroyed at Shutdown, so the next run starts without it.
    template <class T>
    T& RunScoped() {
        std::shared_ptr<void>& slot = m_RunScoped[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    Vec2 ScreenSize() const;
    Vec2 CanvasSize() const;  // reference 1080 wide

    // Frame phases, in order (the runner drives them; tests may step them one by one).
    // 1. Clock and input; returns the window events of this frame.
    const WindowEvents& BeginFrame();
    // 2. Queued platform messages.
    void DeliverMessages();
    // 4-6. Component updates, physics with trigger delivery, sequences and tweens.
    void UpdateWorld();
    // 7. Render (when drawing this frame) and end-of-frame sequences.
    void RenderFrame(bool draw);
    // Seconds the last RenderFrame spent drawing and presenting (0 when it did not draw).
    double LastDrawSeconds() const { return m_LastDrawSeconds; }
    // 8. Destroyed objects go, the store commits the frame.
    void EndFrame();

    // Saves the last rendered frame; renders one offscreen first when the display cannot be read.
    bool SaveScreenshot(const std::string& path, std::string* error);
    // Pause, focus loss, quit: make sure nothing is lost.
    void CommitNow();

private:
    void LayoutCanvases(GameObject& obj);
    EngineConfig m_Config;
    DisplayMode m_Display = DisplayMode::None;
    bool m_SdlVideo = false;
    double m_LastDrawSeconds = 0;
    Clock m_Clock;
    Random m_Random;
    std::unique_ptr<GameObject> m_World;
    std::unique_ptr<Renderer> m_Renderer;
    std::unique_ptr<Input> m_Input;
    std::unique_ptr<EventSystem> m_Events;
    std::unique_ptr<Audio> m_Audio;
    std::unique_ptr<PhysicsWorld> m_Physics;
    std::unique_ptr<Scheduler> m_Scheduler;
    std::unique_ptr<TweenManager> m_Tweens;
    std::unique_ptr<Storage> m_Storage;
    std::unique_ptr<MessageBus> m_Messages;
    std::unique_ptr<Templates> m_Templates;
    std::unique_ptr<WindowEvents> m_LastWindowEvents;
    std::map<std::type_index, std::shared_ptr<void>> m_RunScoped;
};

}  // namespace tw
