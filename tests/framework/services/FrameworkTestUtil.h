#pragma once
#include <gtest/gtest.h>

#include <string>

#include "support/AssetRoots.h"
#include "support/LogCapture.h"

namespace tw::fwtest {

namespace fs = std::filesystem;
using test::LogCapture;

// A fresh asset root per test, the only one searched, removed afterwards.
class AssetRootTest : public ::testing::Test {
protected:
    void Write(const std::string& assetName, const std::string& content) { assets.Write(assetName, content); }

    test::ScratchAssets assets;
    const fs::path& root = assets.root();
};

}  // namespace tw::fwtest
