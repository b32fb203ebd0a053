#pragma once
// The shop's runs: the real game through the shared harness, optionally with some table cells
// replaced and an input script; videos are watched unless a test says not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "mainscreen/UIExtension.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"

namespace tw::game::test {

using namespace tw::test;
using Cell = TableCell;

class ShopRun : public GameRun {
public:
    explicit ShopRun(const std::vector<Cell>& cells = {}, const std::string& script = "",
                     app::AdsMode ads = app::AdsMode::Complete)
        : GameRun(RunOptions().Cells(cells).ScriptText(script).Ads(ads)) {}
};

}  // namespace tw::game::test
