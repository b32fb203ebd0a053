#pragma once
// What the runner needs from a game: start it on the framework, stop it, check its data.
#include <memory>
#include <string>
#include <vector>

namespace tw::fw {

struct Services;

// How the desktop stand-in for the phone's advertising answers a rewarded video.
enum class AdsMode { Ask, Complete, Fail };

// The start options a game reads (the runner's command line holds the rest).
struct GameOptions {
    AdsMode ads = AdsMode::Ask;
    bool autoplay = false;
    // Show the tutorial: the start does not mark it done.
    bool tutorial = false;
};

class IGame {
public:
    virtual ~IGame() = default;
    // Engine and framework are up; register procedures, groups and start. False stops the run.
    virtual bool Start(Services& services, const GameOptions& options) = 0;
    // Once per frame after the framework update.
    virtual void Update(float /*dt*/, float /*realDt*/) {}
    // The application quits: leave procedures with the shutdown flag, save.
    virtual void Shutdown() {}
    // Every problem in the game's own data (tables, configs); templates are checked by the runner.
    virtual std::vector<std::string> CheckData() { return {}; }
    // Non-empty once the game cannot go on (shipped data that does not load): what went wrong,
    // naming the file and line. The runner reports it and the run ends as a failure.
    virtual std::string FatalError() const { return {}; }
    // Window focus and visibility, for pause and background bonuses.
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnMinimized(bool /*minimized*/) {}
};

}  // namespace tw::fw
