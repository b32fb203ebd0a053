#pragma once
// The real game booted through the shared harness until the sea director is shown, optionally with
// some parameters changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "core/GameEntry.h"
#include "engine/Input.h"
#include "sea/GameBackground.h"
#include "support/GameRun.h"

namespace tw::game::test {

using namespace tw::test;

// Values of the parameter table by name.
using Params = std::map<std::string, std::string>;

class SeaRun : public GameRun {
public:
    explicit SeaRun(const Params& params = {}, RunOptions options = {}) : GameRun(options.Params(params)) {}

    // Runs until the director is shown and has had `settle` frames more.
    GameBackground* UntilDirector(int settle = 3) {
        if (!RunUntil([this] { return Director() != nullptr; }, 600)) return nullptr;
        Run(settle);
        return Director();
    }
    // The shown sea director, or nullptr.
    GameBackground* Director() {
        for (fw::Entity* e : entities().GetAllLoadedEntities())
            if (auto* d = dynamic_cast<GameBackground*>(e->Logic())) return d;
        return nullptr;
    }
};

}  // namespace tw::game::test
