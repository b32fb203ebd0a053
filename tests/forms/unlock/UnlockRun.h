#pragma once
// The unlock forms' runs: the real game through the shared harness, optionally with some table
// cells replaced and an input script whose frames count from the start of the run; videos are
// watched unless a test says not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "core/PersistentDataComponent.h"
#include "framework/UIManager.h"
#include "mainscreen/GameForm.h"
#include "mainscreen/UIExtension.h"
#include "support/AssetRoots.h"
#include "support/GameRun.h"

namespace tw::game::test {

using namespace tw::test;
using Cell = TableCell;

class UnlockRun : public GameRun {
public:
    explicit UnlockRun(const std::vector<Cell>& cells = {}, const std::string& script = "",
                       app::AdsMode ads = app::AdsMode::Complete)
        : GameRun(RunOptions().Cells(cells).ScriptText(script).Ads(ads)) {}

    // The analytics lines sent so far whose key is `key`.
    std::vector<std::string> Analytics(const std::string& key) const {
        std::vector<std::string> out;
        for (const std::string& line : AnalyticsLines())
            if (line.find("\"key\":\"" + key + "\"") != std::string::npos) out.push_back(line);
        return out;
    }
};

}  // namespace tw::game::test
