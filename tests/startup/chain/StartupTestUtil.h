#pragma once
// Boots the real game in-process (headless, temporary data directory, fixed seed) on an asset
// root and steps it frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestAssets.h"
#include "app/Runner.h"
#include "startup/TidewickGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/ProcedureManager.h"
#include "framework/Services.h"

namespace tw::game::test {

namespace fs = std::filesystem;

inline const std::string kAssets = twtest::kShippedAssets;

inline fs::path TempDir(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    fs::path dir = fs::temp_directory_path() / ("tw_startup_" + std::to_string(getpid()) + "_" + name + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A copy of the shipped assets that a test may change; runs pair it with the generated root.
inline fs::path CopyAssets(const std::string& tag) {
    fs::path dir = TempDir(tag);
    fs::copy(kAssets, dir, fs::copy_options::recursive);
    return dir;
}

class LogLines {
public:
    LogLines() {
        m_Id = Log::AddSink([this](LogLevel level, const std::string& m) { lines.push_back({level, m}); });
    }
    ~LogLines() { Log::RemoveSink(m_Id); }
    int Count(LogLevel level, const std::regex& re) const {
        int n = 0;
        for (auto& [l, m] : lines) n += l == level && std::regex_match(m, re);
        return n;
    }
    int CountExact(LogLevel level, const std::string& text) const {
        int n = 0;
        for (auto& [l, m] : lines) n += l == level && m == text;
        return n;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int m_Id;
};

class GameRun {
public:
    // `assetsDir`: the shipped assets or a copy of them; the build's generated root follows it.
    explicit GameRun(const std::string& assetsDir) : m_Data(TempDir("data")) {
        app::Options o;
        o.headless = true;
        o.assetDirs = twtest::GameAssetRoots(assetsDir);
        o.dataDir = m_Data.string();
        o.seed = 1234;
        runner = std::make_unique<app::Runner>(o, tw::game::CreateTidewick);
    }
    ~GameRun() {
        if (runner) runner->Finish();
        std::error_code ec;
        fs::remove_all(m_Data, ec);
    }
    bool Boot() { return runner->Boot(); }
    // Steps until the predicate holds after a frame (true), or maxFrames have run (false).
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
    fw::Services& services() { return runner->services(); }
    fw::ProcedureManager& procedures() { return *runner->services().Procedure; }
    template <class T> bool In() { return procedures().CurrentProcedureAs<T>() != nullptr; }
    // The loaded scene object by name under the world root, or nullptr.
    GameObject* SceneObject(const std::string& name) {
        for (auto& c : runner->engine().world().children())
            if (!c->IsDestroyed() && c->name() == name) return c.get();
        return nullptr;
    }

    std::unique_ptr<app::Runner> runner;
    std::function<void()> onFrame;

private:
    fs::path m_Data;
};

}  // namespace tw::game::test
