#pragma once
// Boots the real game in-process (headless, temporary data directory, fixed seed) and steps it
// until the sea director is shown; helpers to find the director, its entities and to touch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "support/TestAssets.h"
#include "app/Runner.h"
#include "startup/TidewickGame.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "framework/EntityManager.h"
#include "framework/Services.h"
#include "sea/GameBackground.h"
#include "sea/SeaCombat.h"
#include "core/GameEntry.h"

namespace tw::game::test {

namespace fs = std::filesystem;

inline const std::string kAssets = twtest::kShippedAssets;

inline fs::path TempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / ("tw_sea_" + std::to_string(getpid()) + "_" + name + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A copy of the shipped assets whose parameter table has some values replaced.
inline fs::path AssetsWithParams(const std::map<std::string, std::string>& values) {
    fs::path dir = TempDir("assets");
    fs::copy(kAssets, dir, fs::copy_options::recursive);
    fs::path table = dir / "Game/DataTables/Param.txt";
    std::ifstream in(table);
    std::stringstream out;
    std::string line;
    while (std::getline(in, line)) {
        for (auto& [name, value] : values) {
            std::string key = "\t" + name + "\t";
            if (auto at = line.find(key); at != std::string::npos && line[0] != '#')
                line = line.substr(0, at + key.size()) + value;
        }
        out << line << "\n";
    }
    in.close();
    std::ofstream(table) << out.str();
    return dir;
}

class SeaRun {
public:
    explicit SeaRun(const std::string& assetsDir = kAssets, std::uint64_t seed = 1234)
        : m_Data(TempDir("data")), m_Assets(assetsDir) {
        app::Options o;
        o.headless = true;
        o.assetDirs = twtest::GameAssetRoots(assetsDir);
        o.dataDir = m_Data.string();
        o.seed = seed;
        runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
    }
    ~SeaRun() {
        if (runner) runner->Finish();
        std::error_code ec;
        fs::remove_all(m_Data, ec);
        if (m_Assets != kAssets) fs::remove_all(m_Assets, ec);
    }

    // Boots and registers the sea's logics (the game registers them itself once it is wired up).
    bool Boot() {
        if (!runner->Boot()) return false;
        fw::EntityManager& e = *runner->services().Entity;
        if (!e.HasLogic("SmallFish")) RegisterSeaCombat(e);
        if (!e.HasLogic("GameBackground")) RegisterSeaDirector(e);
        return true;
    }
    // Runs until the save store is bound (the launcher started): the moment to seed the save.
    bool UntilSaveReady() {
        return RunUntil([] { return GameEntry::PersistentData != nullptr; }, 300);
    }
    // Runs until the director is shown and has had a few frames to settle.
    GameBackground* UntilDirector(int settle = 3) {
        if (!RunUntil([this] { return Director() != nullptr; }, 600)) return nullptr;
        Run(settle);
        return Director();
    }
    GameBackground* Director() const {
        for (fw::Entity* e : runner->services().Entity->GetAllLoadedEntities())
            if (auto* d = dynamic_cast<GameBackground*>(e->Logic())) return d;
        return nullptr;
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (!runner->Frame()) return false;
            if (onFrame) onFrame();
            if (done()) return true;
        }
        return false;
    }
    void Run(int frames) {
        RunUntil([] { return false; }, frames);
    }
    void RunSeconds(float s) { Run(static_cast<int>(s * 30 + 0.5f)); }
    Engine& engine() { return runner->engine(); }
    fw::Services& services() { return runner->services(); }
    fw::EntityManager& entities() { return *runner->services().Entity; }
    // Shown entities whose template is Game/Entities/<name>.json.
    int CountShown(const std::string& name) {
        return static_cast<int>(entities().GetEntities("Game/Entities/" + name + ".json").size());
    }
    void Tap(PointerPhase phase, Vec2 screen) { engine().input().InjectPointer(phase, screen); }

    std::unique_ptr<app::Runner> runner;
    std::function<void()> onFrame;

private:
    fs::path m_Data;
    std::string m_Assets;
};

}  // namespace tw::game::test
