#pragma once
// The runner: brings up the engine and the framework, starts the game, drives the frame loop
// (windowed at 30 fps, headless as fast as it can), plays an input script, and shuts down cleanly.
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "framework/Game.h"

namespace tw {
class Engine;
class GameObject;
}  // namespace tw

namespace tw::fw {
struct Services;
}

namespace tw::app {

using IGame = fw::IGame;
using GameFactory = std::function<std::unique_ptr<IGame>()>;

class Runner {
public:
    explicit Runner(Options options, GameFactory factory = {});
    ~Runner();

    // The whole run; the process exit code (0 ok, 1 failure, 2 bad input).
    int Run();

    // Step-wise use for in-process tests: Boot, then Frame() as often as needed, then Finish().
    bool Boot();
    bool Frame();  // false once the run should end (quit, frame limit, script error)
    int Finish();

    Engine& engine();
    fw::Services& services();
    IGame* game() { return m_Game.get(); }
    std::int64_t FrameIndex() const { return m_Frame; }
    // Object for a script path (see the input script's PATH); nullptr when nothing matches.
    GameObject* ResolveObject(const std::string& path);

private:
    struct Impl;
    int CheckData();
    int TransferSave();
    Options m_Options;
    GameFactory m_Factory;
    std::unique_ptr<IGame> m_Game;
    std::unique_ptr<Impl> m_Impl;
    std::int64_t m_Frame = 0;
    int m_ExitCode = 0;
    bool m_Booted = false;
    bool m_Quit = false;
};

}  // namespace tw::app
