#pragma once
// The startup suites run the real game through the shared harness (tests/support).
#include <gtest/gtest.h>

#include <string>

#include "support/AssetRoots.h"
#include "support/GameRun.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace tw::game::test {

using namespace tw::test;

}  // namespace tw::game::test
