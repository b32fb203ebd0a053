#pragma once
// A small world for the entity, form and sound managers: a temporary asset root, a live root
// object, templates, an event pool and a sequence scheduler, stepped frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "engine/Template.h"
#include "framework/EventPool.h"

namespace tw::fwotest {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 30.0f;

class LogCapture {
public:
    LogCapture() {
        m_Id = Log::AddSink([this](LogLevel level, const std::string& m) { lines.push_back({level, m}); });
    }
    ~LogCapture() { Log::RemoveSink(m_Id); }
    bool Contains(LogLevel level, const std::string& part) const {
        for (auto& l : lines)
            if (l.first == level && l.second.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    int m_Id;
};

class ObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = fs::temp_directory_path() / ("tw_fwo_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        m_OldRoots = Assets::Roots();
        Assets::SetRoot(root.string());
        Scheduler::SetCurrent(&scheduler);
        world = std::make_unique<GameObject>("World");
        world->AwakeTree();
    }
    void TearDown() override {
        ShutdownManagers();
        GameObject::FlushDestroyed();
        world.reset();
        Scheduler::SetCurrent(nullptr);
        Assets::SetRoots(m_OldRoots);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Managers of the derived fixture go down while the world still stands.
    virtual void ShutdownManagers() {}

    void Write(const std::string& assetName, const std::string& content) {
        fs::path p = root / assetName;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    fs::path root;
    fw::EventPool events;
    Templates templates;
    Scheduler scheduler;
    std::unique_ptr<GameObject> world;

private:
    std::vector<std::string> m_OldRoots;
};

}  // namespace tw::fwotest
