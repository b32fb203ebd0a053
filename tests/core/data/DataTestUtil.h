#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/AssetRoots.h"
#include "support/LogCapture.h"

namespace tw::test {

// A fresh asset root per test (removed afterwards), the only one searched, with what the log says.
class TempAssets : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root / "Game" / "DataTables"); }

    // Writes a file under the root ("Game/DataTables/Cannon.txt").
    void Write(const std::string& name, const std::string& text) { assets.Write(name, text); }

    ScratchAssets assets;
    const fs::path& root = assets.root();
    LogCapture log;
};

}  // namespace tw::test
