#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Game.h"

namespace tw::app {

using AdsMode = fw::AdsMode;

struct Options {
    std::string dataDir;  // empty: $XDG_DATA_HOME/tidewick or ~/.local/share/tidewick
    // Asset roots in search order (--assets, repeatable); empty: DefaultAssetRoots().
    std::vector<std::string> assetDirs;
    bool headless = false;
    std::int64_t frames = -1;  // quit after N frames; -1 runs until closed
    bool fast = false;
    std::optional<std::uint64_t> seed;
    std::string screenshot;  // render the last frame offscreen and save it
    std::string inputScript;
    AdsMode ads = AdsMode::Ask;
    bool autoplay = false;
    std::string reportDir;  // with autoplay: progression.csv, summary.txt, progression.png
    bool tutorial = false;
    bool checkData = false;
    // Write the save as JSON, or replace it with one, and exit without starting the game.
    std::string exportSave;
    std::string importSave;
    bool stats = false;  // print frame times every few seconds and at exit
    std::string logLevel = "info";
    bool help = false;
    int windowWidth = 540;
    int windowHeight = 960;
    bool windowGiven = false;  // headless runs keep the reference size unless asked
};

// Parses argv; false with *error naming the bad argument.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string* error);
std::string HelpText();
// The data directory to use when none was given.
std::string DefaultDataDir();
// The asset roots to use when none was given: the source tree's shipped assets, then the build's
// generated pictures and sounds; a plain "assets" folder when the source tree is not there.
std::vector<std::string> DefaultAssetRoots();

}  // namespace tw::app
