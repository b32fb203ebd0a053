#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace tw::fwtest {

namespace fs = std::filesystem;

// Collects every log line written while alive.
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

// A fresh asset root per test, removed afterwards.
class AssetRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = fs::temp_directory_path() / ("tw_fw_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        m_OldRoots = Assets::Roots();
        Assets::SetRoot(root.string());
    }
    void TearDown() override {
        Assets::SetRoots(m_OldRoots);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& assetName, const std::string& content) {
        fs::path p = root / assetName;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    fs::path root;

private:
    std::vector<std::string> m_OldRoots;
};

}  // namespace tw::fwtest
