#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"

namespace tw::test {

namespace fs = std::filesystem;

// A fresh asset root per test (removed afterwards); the previous root comes back at the end.
class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = fs::temp_directory_path() / ("tw_data_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(root);
        fs::create_directories(root / "Game" / "DataTables");
        previousRoots = Assets::Roots();
        Assets::SetRoot(root.string());
        sink = Log::AddSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        Log::RemoveSink(sink);
        Assets::SetRoots(previousRoots);
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Writes a file under the root ("Game/DataTables/Cannon.txt").
    void Write(const std::string& name, const std::string& text) {
        fs::path p = root / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path root;
    std::vector<std::string> previousRoots;
    int sink = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

}  // namespace tw::test
